#pragma once

#include "picture.h"

#include <QImage>
#include <QPoint>

#include <string>

namespace juliacatalogue::testing {

// Pixels of a shot of the window that differ from a picture shown at
// `origin` (logical client coordinates), each picture pixel a scale x scale
// block of the screen. `first`, if given, names the first of them.
inline int differences(const QImage &shot, QPoint origin, const Picture &expected, int scale = 1,
                       std::string *first = nullptr)
{
    int count = 0;
    for (int y = 0; y < expected.height * scale; ++y)
        for (int x = 0; x < expected.width * scale; ++x) {
            const QPoint at = origin * scale + QPoint(x, y);
            if (shot.valid(at) && (shot.pixel(at) & 0xFFFFFFu) == expected.at(x / scale, y / scale).rgb())
                continue;
            if (count++ == 0 && first)
                *first = std::to_string(x) + "," + std::to_string(y) + " (screen pixels)";
        }
    return count;
}

} // namespace juliacatalogue::testing
