#pragma once

#include "catalogue.h"

#include <QImage>

#include <cstdint>

namespace juliacatalogue {

// The catalogue picture, made from its content rule when the program was
// built: row by row, one opaque 32-bit pixel of the window system per picture
// pixel.
extern const std::uint32_t CatalogueTable[CatalogueSize * CatalogueSize];

// The same pixels as an image of the window system, read in place.
inline QImage catalogueImage()
{
    return QImage(reinterpret_cast<const uchar *>(CatalogueTable), CatalogueSize, CatalogueSize,
                  CatalogueSize * static_cast<qsizetype>(sizeof(std::uint32_t)), QImage::Format_RGB32);
}

} // namespace juliacatalogue
