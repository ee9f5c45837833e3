#pragma once

#include "picture.h"

#include <QImage>

namespace juliacatalogue {

// A colour of the core as an opaque pixel of the window system.
inline QRgb toQRgb(Colour colour)
{
    return 0xFF000000u | colour.rgb();
}

// A picture of the core as an image of the window system, pixel for pixel.
QImage toImage(const Picture &picture);

} // namespace juliacatalogue
