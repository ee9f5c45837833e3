#pragma once

#include <cmath>
#include <concepts>

namespace juliacatalogue::raster {

// The pixel a coordinate falls on, if it lies inside a width x height region.
// A non-whole coordinate goes to the nearest pixel, halves upwards. Every
// range check happens in floating point before any conversion to int, so NaN,
// infinities and huge values are dropped without undefined behaviour.
struct Pixel {
    int x;
    int y;
};

inline bool toPixel(double x, double y, int width, int height, Pixel &out)
{
    const double sx = x + 0.5; // exact for every single
    const double sy = y + 0.5;
    // All four tests at once, without a branch each: a caller plotting every
    // pixel of a picture pays for this check at every pixel.
    if (!((sx >= 0.0) & (sx < width) & (sy >= 0.0) & (sy < height)))
        return false;
    // Truncation is the floor here, as both are not negative.
    out = {static_cast<int>(sx), static_cast<int>(sy)};
    return true;
}

// Calls plot(x, y) for every pixel of the segment inside the region. The
// segment is clipped to the region before it is walked, so the cost is bounded
// by the region's size whatever the end points are.
void segment(double x1, double y1, double x2, double y2, int width, int height,
             const std::invocable<int, int> auto &plot);

// Calls plot(x, y) for every pixel of the rectangle's outline inside the region.
void frame(double x1, double y1, double x2, double y2, int width, int height,
           const std::invocable<int, int> auto &plot);

// The same outline in runs: row(y, first, last) for the pixels first..last of
// row y, column(x, first, last) for the pixels first..last of column x. Every
// pixel comes once, in the same order as from frame().
void frameRuns(double x1, double y1, double x2, double y2, int width, int height,
               const std::invocable<int, int, int> auto &row, const std::invocable<int, int, int> auto &column);

// Sets `count` pixels from `first` on to `value`, in blocks of four where it
// can: a frame's rows in an image held row by row.
template <class Word>
void fillRun(Word *first, int count, Word value);

} // namespace juliacatalogue::raster

#include "raster_impl.h"
