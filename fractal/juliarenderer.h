#pragma once

#include "colour.h"
#include "floatingpoint.h"
#include "parametermapping.h"
#include "picturearea.h"

#include <cmath>
#include <cstdint>

namespace juliacatalogue {

// The square of the complex plane a Julia picture shows: the point of its
// top-left pixel and the side, both in plane units.
struct Plane {
    float Left = 0.0f;
    float Top = 0.0f;
    std::int16_t Span = 0;
};

// Colour of a point whose orbit stayed, from the squared modulus s of its
// last iterate: dark brown at 0 through red and orange to yellow at 4.
// Inline, so that a run's loop holds its values across it.
inline Colour juliaColour(float s)
{
    constexpr float ColourFactor = 100.0f;
    // s * 100 rounds to single, then widens exactly; 4v + 30 and v + 15 are
    // exact in double, and only the rounding to an integer rounds: half to
    // even, into a signed 16-bit integer, far inside whose range they stay.
    const double v = static_cast<double>(s * ColourFactor);
    const int red = static_cast<std::int16_t>(std::nearbyint(4.0 * v + 30.0));
    const int green = static_cast<std::int16_t>(std::nearbyint(v + 15.0));
    return Colour::compose(red, green, 0);
}

// Draws the filled Julia set of c over `plane` into `picture`, one grid point
// at a time, columns 0..W left to right and each column's rows 0..H top to
// bottom, with the red progress mark on the row 5 above the bottom; then turns
// that row black across the whole width. The area's sizes are read at every
// use. The area is not restored first: that is the caller's step.
//
// On an area of a final type the same steps are compiled for that type; any
// other area is drawn through the PictureArea calls.
void renderJulia(PictureArea &picture, Parameter c, const Plane &plane);

template <FinalPictureArea Area>
void renderJulia(Area &picture, Parameter c, const Plane &plane);

} // namespace juliacatalogue

#include "juliarenderer_impl.h"
