/*
 * Paints a push button by hand, while QPushButton keeps the clicks and the pressed state. Each
 * paint fills the face, draws the edge, centres the caption's lines and adds the focus mark last.
 * That mark needs both the focus and an earlier showFocus(), which nothing here takes back.
 */
#include "facebutton.h"

#include "bevel.h"
#include "formlayout.h"
#include "textlines.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <qdrawutil.h>

namespace juliacatalogue {

FaceButton::FaceButton(const QString &caption, const QColor &face, const QFont &font, QWidget *parent)
    : QPushButton(caption, parent), m_face(face)
{
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    // Mouse events the button ignores end here instead of going on to the parent widget.
    setAttribute(Qt::WA_NoMousePropagation);
    // Qt no longer clears the background first, so paintEvent() must cover the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FaceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, m_face);
    const bool pressed = isDown();
    static_assert(formlayout::CmdJuliaEdge == 2, "both edges below are two pixels deep");
    if (pressed) {
        qDrawPlainRect(&painter, outer, bevel::DarkShadow);
        qDrawPlainRect(&painter, outer.adjusted(1, 1, -1, -1), bevel::Shadow);
    } else {
        QPalette edges = bevel::palette();
        edges.setColor(QPalette::Button, m_face);
        // Without a fill brush only the edge is drawn, so the face painted above stays.
        qDrawWinButton(&painter, outer, edges, false);
    }

    // The caption's room: inside the edge (formlayout::CmdJuliaEdge), by the margin.
    constexpr int in = formlayout::CmdJuliaEdge + formlayout::CmdJuliaCaptionMargin;
    const QRect inside = outer.adjusted(in, in, -in, -in);
    const QFontMetrics metrics(font());
    const QStringList lines = textLines(text(), font(), inside.width());
    const int blockHeight = static_cast<int>(lines.size()) * metrics.height();
    const int shift = pressed ? 1 : 0; // the caption sinks with the face
    // In a room 40 high, two lines of 14 leave 6 pixels above, or 7 when pressed.
    int top = inside.top() + (inside.height() - blockHeight) / 2 + shift;
    painter.setFont(font());
    painter.setPen(QGuiApplication::palette().color(QPalette::Active, QPalette::ButtonText));
    for (const QString &line : lines) {
        const int left = inside.left() + (inside.width() - metrics.horizontalAdvance(line)) / 2 + shift;
        painter.drawText(QPoint(left, top + metrics.ascent()), line);
        top += metrics.height();
    }

    if (hasFocus() && m_showsFocus) {
        QPen dotted(QGuiApplication::palette().color(QPalette::Active, QPalette::ButtonText));
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        // The mark's pixels lie CmdJuliaFocusInset pixels in from the outer side,
        // counting the side's own; a drawn rectangle's outline covers its
        // QRect's right and bottom plus one.
        constexpr int mark = formlayout::CmdJuliaFocusInset - 1;
        // With an inset of 4, mark is 3: across 100 pixels the outline runs from pixel 3 to 96,
        // three free on either side.
        painter.drawRect(outer.adjusted(mark, mark, -(mark + 1), -(mark + 1)));
    }
}

void FaceButton::showFocus()
{
    m_showsFocus = true;
    update();
}

} // namespace juliacatalogue
