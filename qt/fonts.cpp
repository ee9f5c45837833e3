/*
 * Builds a font from a pixel size and weight, switching off italics and lines that the
 * application's default font might bring along.
 */
#include "fonts.h"

#include <QStringList>

namespace juliacatalogue {

QFont windowFace(int pixelSize, QFont::Weight weight)
{
    QFont font;
    font.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setWeight(weight);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    return font;
}

} // namespace juliacatalogue
