#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

namespace juliacatalogue {

// Breaks a text into the lines a label shows: at every carriage return, and
// at spaces wherever the text is wider than `width` pixels. A single word
// wider than that stays whole on its own line (and is cut off when drawn).
//
// A line is as many words as fit: the next word goes on a new line as soon as
// the line with it, measured as the font measures a text on its own
// (QFontMetrics::horizontalAdvance), is wider than `width`.
QStringList textLines(const QString &text, const QFont &font, int width);

} // namespace juliacatalogue
