#pragma once

// Template bodies of raster.h.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace juliacatalogue::raster {

namespace detail {

// Liang-Barsky: narrows [t0, t1] to the part of p + t*d inside [lo, hi].
inline bool clipAxis(double p, double d, double lo, double hi, double &t0, double &t1)
{
    if (d == 0.0)
        return p >= lo && p <= hi;
    double ta = (lo - p) / d;
    double tb = (hi - p) / d;
    if (ta > tb)
        std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    return t0 <= t1;
}

// One row or column of pixels from a to b (either order) at a fixed other
// coordinate, clipped to [0, limit).
inline bool span(double a, double b, double limit, int &first, int &last)
{
    if (a > b)
        std::swap(a, b);
    a = std::max(a, 0.0);
    b = std::min(b, limit - 1.0);
    if (!(a <= b))
        return false;
    first = static_cast<int>(a);
    last = static_cast<int>(b);
    return true;
}

inline bool inRange(double v, int limit)
{
    return v >= 0.0 && v < limit;
}

} // namespace detail

void segment(double x1, double y1, double x2, double y2, int width, int height,
             const std::invocable<int, int> auto &plot)
{
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2))
        return;
    if (width <= 0 || height <= 0)
        return;
    const double dx = x2 - x1, dy = y2 - y1;
    int first = 0, last = 0;
    // Rows and columns clip exactly, whatever the size of their end points.
    if (dy == 0.0) {
        const double row = std::nearbyint(y1);
        if (detail::inRange(row, height) && detail::span(std::nearbyint(x1), std::nearbyint(x2), width, first, last))
            for (int x = first; x <= last; ++x)
                plot(x, static_cast<int>(row));
        return;
    }
    if (dx == 0.0) {
        const double column = std::nearbyint(x1);
        if (detail::inRange(column, width) && detail::span(std::nearbyint(y1), std::nearbyint(y2), height, first, last))
            for (int y = first; y <= last; ++y)
                plot(static_cast<int>(column), y);
        return;
    }
    // Any other line: clip to the region first, then walk only the visible
    // part, one step per pixel along the major axis, end points included. The
    // clamp keeps the walk within the region's size even where huge end
    // points made the clipped ones inexact.
    double t0 = 0.0, t1 = 1.0;
    if (!detail::clipAxis(x1, dx, -0.5, width - 0.5, t0, t1) || !detail::clipAxis(y1, dy, -0.5, height - 0.5, t0, t1))
        return;
    const auto clipped = [](double v, int limit) { return std::nearbyint(std::clamp(v, -0.5, limit - 0.5)); };
    const double ax = clipped(x1 + t0 * dx, width), ay = clipped(y1 + t0 * dy, height);
    const double bx = clipped(x1 + t1 * dx, width), by = clipped(y1 + t1 * dy, height);
    const double steps = std::max(std::abs(bx - ax), std::abs(by - ay));
    for (double k = 0.0; k <= steps; k += 1.0) {
        const double t = steps == 0.0 ? 0.0 : k / steps;
        Pixel p{};
        if (toPixel(ax + t * (bx - ax), ay + t * (by - ay), width, height, p))
            plot(p.x, p.y);
    }
}

void frame(double x1, double y1, double x2, double y2, int width, int height, const std::invocable<int, int> auto &plot)
{
    frameRuns(
        x1, y1, x2, y2, width, height,
        [&](int y, int first, int last) {
            for (int x = first; x <= last; ++x)
                plot(x, y);
        },
        [&](int x, int first, int last) {
            for (int y = first; y <= last; ++y)
                plot(x, y);
        });
}

void frameRuns(double x1, double y1, double x2, double y2, int width, int height,
               const std::invocable<int, int, int> auto &row, const std::invocable<int, int, int> auto &column)
{
    const double left = std::nearbyint(std::min(x1, x2));
    const double right = std::nearbyint(std::max(x1, x2));
    const double top = std::nearbyint(std::min(y1, y2));
    const double bottom = std::nearbyint(std::max(y1, y2));
    if (std::isnan(left) || std::isnan(right) || std::isnan(top) || std::isnan(bottom))
        return;
    int first = 0, last = 0;
    // Top and bottom rows, then the columns between them, so that no pixel is
    // drawn twice; a degenerate frame is one row, one column or one pixel.
    if (detail::span(left, right, width, first, last)) {
        if (detail::inRange(top, height))
            row(static_cast<int>(top), first, last);
        if (bottom != top && detail::inRange(bottom, height))
            row(static_cast<int>(bottom), first, last);
    }
    if (bottom - top >= 2.0 && detail::span(top + 1.0, bottom - 1.0, height, first, last)) {
        if (detail::inRange(left, width))
            column(static_cast<int>(left), first, last);
        if (right != left && detail::inRange(right, width))
            column(static_cast<int>(right), first, last);
    }
}

template <class Word>
void fillRun(Word *first, int count, Word value)
{
    // A block of four words is one store of the machine's vector registers.
    const std::array<Word, 4> block{value, value, value, value};
    for (; count >= 4; count -= 4, first += 4)
        std::memcpy(first, block.data(), sizeof block);
    for (; count > 0; --count)
        *first++ = value;
}

} // namespace juliacatalogue::raster
