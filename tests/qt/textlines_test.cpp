/*
 * Checks the line breaking of textLines() against a slow reference, greedyLines(), which measures
 * each candidate line whole with the font's metrics. One test compares the two over mixed texts,
 * three faces and a range of widths; the others fix concrete results for captions and for empty
 * lines. Both sides get the same face, so the comparisons do not depend on the font the machine
 * draws with.
 */
#include "fonts.h"
#include "textlines.h"
#include "formtexts.h"

#include <QFontInfo>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace juliacatalogue::testing {
namespace {

// The breaking rule itself: every candidate line measured on its own.
QStringList greedyLines(const QString &text, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    QStringList lines;
    for (const QString &paragraph : text.split(QChar(u'\r'))) {
        const QStringList words = paragraph.split(QChar(u' '));
        // split() gives at least one element even for an empty paragraph, so front() exists and an
        // empty paragraph ends as one empty line.
        QString line = words.front();
        for (qsizetype i = 1; i < words.size(); ++i) {
            const QString candidate = line + u' ' + words[i];
            // A line of one word is never measured, so a word wider than the width still gets a
            // line to itself.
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

const QString Explanation = QString::fromUtf8(formtexts::Label1Caption);

TEST(TextLinesTest, LongParagraphsBreakAsEveryCandidateMeasuredOnItsOwn)
{
    const QString texts[] = {
        Explanation,
        // Carriage returns, empty words from double spaces, a word wider
        // than any line, kerning pairs and digits.
        QStringLiteral("AVATAR To Ty Wa  Yo LT P. F, 1234567890 Cx= -0.400000\r\rCy= 0.400000 ") + Explanation,
        QStringLiteral("Parola lunghissimaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa e poi altre dieci parole "
                       "brevi una due tre quattro cinque sei sette otto nove dieci"),
    };
    const QFont faces[] = {windowFace(WindowFontPixels, QFont::Bold), windowFace(CmdJuliaFontPixels, QFont::Bold),
                           windowFace(LblsitoFontPixels, QFont::Normal)};
    // Widths run 1, 8, 15 up to 694: 100 for each text and face, 900 comparisons in all; the first
    // mismatch ends the test.
    for (const QString &text : texts)
        for (const QFont &face : faces)
            for (int width = 1; width <= 700; width += 7)
                ASSERT_EQ(textLines(text, face, width), greedyLines(text, face, width))
                    << face.pixelSize() << " px, width " << width << ": " << text.left(20).toStdString();
}

TEST(TextLinesTest, TheExplanationTakesFiveLinesOfLabel1)
{
    const QFont face = windowFace(WindowFontPixels, QFont::Bold);
    const QStringList lines = textLines(Explanation, face, 473);
    EXPECT_EQ(lines, greedyLines(Explanation, face, 473));
    // Each break stands for exactly one space, so joining gives the caption back; a lost or
    // doubled word would show.
    EXPECT_EQ(lines.join(u' '), Explanation);
    // Five lines of 11 pixels each fit Label1's 73 pixels; with DejaVu Sans
    // Bold, the face the machines here draw with, they begin with these words.
    EXPECT_EQ(lines.size(), 5);
    EXPECT_LE(lines.size() * QFontMetrics(face).height(), 73);
    if (QFontInfo(face).family() != QLatin1String("DejaVu Sans"))
        GTEST_SKIP() << "drawn with " << QFontInfo(face).family().toStdString();
    // Only these words depend on the face, so the skip comes after the checks that hold for others
    // too.
    QStringList firstWords;
    for (const QString &line : lines)
        firstWords.append(line.section(u' ', 0, 0));
    EXPECT_EQ(firstWords, (QStringList{"L'insieme", "contorno", "sconnessi.", "bottone", "troppo"}));
}

TEST(TextLinesTest, ShortTextsAndCarriageReturns)
{
    const QFont face = windowFace(CmdJuliaFontPixels, QFont::Bold);
    EXPECT_EQ(textLines(QStringLiteral("Disegna l'insieme di Julia"), face, 81),
              greedyLines(QStringLiteral("Disegna l'insieme di Julia"), face, 81));
    EXPECT_EQ(textLines(QString(), face, 81), QStringList{QString()});
    EXPECT_EQ(textLines(QStringLiteral("a\r\rb"), face, 81), (QStringList{"a", "", "b"}));
}

} // namespace
} // namespace juliacatalogue::testing
