/*
 * Copies a picture into a new 32-bit image, row by row.
 */
#include "pictureimage.h"

namespace juliacatalogue {

QImage toImage(const Picture &picture)
{
    // Its pixels start uninitialised; the loops below set each one.
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x)
            line[x] = toQRgb(picture.at(x, y));
    }
    return image;
}

} // namespace juliacatalogue
