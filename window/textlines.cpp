/*
 * Wraps text greedily, adding words to a line while its measured width still fits.
 */
#include "textlines.h"

namespace juliacatalogue {

QStringList textLines(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    for (const QString &paragraph : text.split(QChar(u'\r'))) {
        const QStringList words = paragraph.split(QChar(u' '));
        // split gives at least one element, so front() is valid here and an empty paragraph yields
        // one empty line.
        QString line = words.front();
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString candidate = line + u' ' + words[i];
            if (metrics.horizontalAdvance(candidate) <= width) {
                line = candidate;
            } else {
                lines.append(line);
                line = words[i];
            }
        }
        lines.append(line);
    }
    return lines;
}

} // namespace juliacatalogue
