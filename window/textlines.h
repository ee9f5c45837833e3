#pragma once

#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace juliacatalogue {

// Breaks a text into the lines a label shows: at every carriage return, and
// at spaces wherever the text is wider than `width` pixels. A single word
// wider than that stays whole on its own line (and is cut off when drawn).
QStringList textLines(const QString &text, const QFontMetrics &metrics, int width);

} // namespace juliacatalogue
