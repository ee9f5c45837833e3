#pragma once

#include "colour.h"
#include "floatingpoint.h"
#include "picture.h"

namespace juliacatalogue {

inline constexpr int CatalogueSize = 220; // pixels, both sides

// The catalogue: the Mandelbrot set over -2..2 on both axes, black where the
// orbit of 0 stays bounded for 20 steps, red by how far it had gone when it
// first left the disc of radius 2.
using CataloguePicture = Picture;

// Colour of catalogue pixel (x, y), 0 <= x, y < 220.
Colour CatalogueColour(int x, int y);

CataloguePicture BuildCataloguePicture();

} // namespace juliacatalogue
