/*
 * Paints a push button entirely by itself, while QPushButton keeps the clicking and the pressed
 * state. paintEvent works from the outside in: face, edge, wrapped caption, then the focus mark,
 * which needs both the focus and an earlier call of showFocus.
 */
#include "facebutton.h"

#include "bevel.h"
#include "textlines.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

namespace juliacatalogue {

namespace {

// The raised edge: light above and left, dark below and right, two pixels
// deep; pressed, the edge turns dark all round.
constexpr int EdgeWidth = 2; // pixels
constexpr int CaptionMargin = 2; // pixels between the edge and the caption

} // namespace

FaceButton::FaceButton(const QString &caption, const QColor &face, const QFont &font,
                       QWidget *parent)
    : QPushButton(caption, parent), m_face(face)
{
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    // Qt no longer clears the background first, so paintEvent has to cover the whole rectangle, as
    // its first fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FaceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, m_face);
    const bool pressed = isDown();
    if (pressed) {
        qDrawPlainRect(&painter, outer, bevel::DarkShadow);
        qDrawPlainRect(&painter, outer.adjusted(1, 1, -1, -1), bevel::Shadow);
    } else {
        QPalette edges = bevel::palette();
        // The edge drawing takes its colours from a palette, so the button's own face colour is
        // put into it.
        edges.setColor(QPalette::Button, m_face);
        qDrawWinButton(&painter, outer, edges, false);
    }

    // Edge and margin take 2 + 2 = 4 pixels from each side.
    const QRect inside = outer.adjusted(EdgeWidth + CaptionMargin, EdgeWidth + CaptionMargin,
                                        -(EdgeWidth + CaptionMargin), -(EdgeWidth + CaptionMargin));
    const QFontMetrics metrics(font());
    const QStringList lines = textLines(text(), font(), inside.width());
    const int blockHeight = static_cast<int>(lines.size()) * metrics.height();
    const int shift = pressed ? 1 : 0; // the caption sinks with the face
    // Centres the lines as one block: two lines of 15 pixels in a height of 40 start 5 below the
    // top.
    int top = inside.top() + (inside.height() - blockHeight) / 2 + shift;
    painter.setFont(font());
    painter.setPen(QGuiApplication::palette().color(QPalette::Active, QPalette::ButtonText));
    for (const QString &line : lines) {
        const int left = inside.left() + (inside.width() - metrics.horizontalAdvance(line)) / 2 + shift;
        // drawText places a point on the baseline, hence the ascent added to the line's top.
        painter.drawText(QPoint(left, top + metrics.ascent()), line);
        top += metrics.height();
    }

    if (hasFocus() && m_showsFocus) {
        QPen dotted(QGuiApplication::palette().color(QPalette::Active, QPalette::ButtonText));
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        // A one-pixel pen draws the right and bottom sides one pixel beyond the rectangle, so
        // those sides are moved in by 4 rather than 3. On a button 100 wide the mark runs from
        // column 3 to 96, leaving 3 pixels on either side.
        painter.drawRect(outer.adjusted(EdgeWidth + 1, EdgeWidth + 1, -(EdgeWidth + 2), -(EdgeWidth + 2)));
    }
}

void FaceButton::showFocus()
{
    m_showsFocus = true;
    update();
}

} // namespace juliacatalogue
