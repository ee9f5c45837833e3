#pragma once

#include "colour.h"
#include "parametermapping.h"
#include "picturearea.h"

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
Colour JuliaColour(float s);

// Draws the filled Julia set of c over `plane` into `picture`, one grid point
// at a time, columns 0..W left to right and each column's rows 0..H top to
// bottom, with the red progress mark on the row 5 above the bottom; then turns
// that row black across the whole width. The area's sizes are read at every
// use. The area is not restored first: that is the caller's step.
void RenderJulia(PictureArea &picture, Parameter c, const Plane &plane);

} // namespace juliacatalogue
