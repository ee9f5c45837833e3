#pragma once

#include "picture.h"

#include <QImage>

namespace juliacatalogue {

// A picture of the core as an image of the window system, pixel for pixel.
QImage toImage(const Picture &picture);

} // namespace juliacatalogue
