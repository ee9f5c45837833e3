#include "textlines.h"

#include "linebreaking.h"

#include <QFontMetrics>
#include <QTextLayout>

#include <cmath>
#include <optional>
#include <vector>

namespace juliacatalogue {

namespace {

// From this many words on, a paragraph is laid out once and its line breaks
// checked, instead of measuring every candidate line: a layout and its checks
// cost about as much as this many measurements.
constexpr qsizetype LaidOutFromWords = 12;

// The width of the words first..last as one line, measured on its own.
int measuredWidth(const QStringList &words, const QFontMetrics &metrics, std::size_t first, std::size_t last)
{
    return metrics.horizontalAdvance(linebreaking::joinedWords(words, first, last));
}

// The paragraph laid out once in one line: a candidate line's width is the
// distance from its first word's start to its last word's end, rounded as
// the font metrics round (half up, from 1/64 pixel, so exact in a double).
// That is the width measured on its own wherever the font shapes nothing
// across a space; the breaks are taken only if every line and every line
// with the word that did not fit measure on their own as laid out, so that
// each decision that ended a line was the measured one. (Widths only grow
// as words are added, so the lines' earlier words fit as well.)
std::optional<std::vector<std::size_t>> laidOutStarts(const QString &paragraph, const QStringList &words,
                                                      const QFont &font, const QFontMetrics &metrics, int width)
{
    QTextLayout layout(paragraph, font);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(static_cast<int>(paragraph.size()));
    layout.endLayout();
    std::vector<qreal> begin, end;
    int position = 0;
    for (const QString &word : words) {
        begin.push_back(line.cursorToX(position));
        position += static_cast<int>(word.size());
        end.push_back(line.cursorToX(position));
        ++position; // the space
    }
    const auto laidOut = [&](std::size_t first, std::size_t last) {
        return static_cast<int>(std::floor(end[last] - begin[first] + 0.5));
    };
    const auto measured
        = [&](std::size_t first, std::size_t last) { return measuredWidth(words, metrics, first, last); };
    const std::size_t count = static_cast<std::size_t>(words.size());
    std::vector<std::size_t> starts = linebreaking::lineStarts(count, width, laidOut);
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t last = k + 1 < starts.size() ? starts[k + 1] - 1 : count - 1;
        if (measured(starts[k], last) != laidOut(starts[k], last))
            return std::nullopt;
        if (last + 1 < count && measured(starts[k], last + 1) != laidOut(starts[k], last + 1))
            return std::nullopt;
    }
    return starts;
}

} // namespace

QStringList textLines(const QString &text, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString &paragraph : text.split(QChar(u'\r'))) {
        const QStringList words = paragraph.split(QChar(u' '));
        std::optional<std::vector<std::size_t>> starts;
        if (words.size() >= LaidOutFromWords)
            starts = laidOutStarts(paragraph, words, font, metrics, width);
        if (!starts) {
            // Every candidate line measured on its own.
            for (const QString &line : linebreaking::paragraphLines(
                     words, width, [&](const QString &candidate) { return metrics.horizontalAdvance(candidate); }))
                lines.append(line);
            continue;
        }
        for (const QString &line : linebreaking::linesFrom(words, *starts))
            lines.append(line);
    }
    return lines;
}

} // namespace juliacatalogue
