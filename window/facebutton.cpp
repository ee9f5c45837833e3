#include "facebutton.h"

#include "textlines.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace juliacatalogue {

namespace {

// The classic 3-D edge: light above and left, dark below and right, two
// pixels deep; pressed, the edge turns dark all round.
const QColor EdgeLight(255, 255, 255);
const QColor EdgeShadow(128, 128, 128);
const QColor EdgeDarkShadow(64, 64, 64);
constexpr int EdgeWidth = 2; // pixels
constexpr int CaptionMargin = 2; // pixels between the edge and the caption

void drawEdge(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

} // namespace

FaceButton::FaceButton(const QString &caption, const QColor &face, const QFont &font,
                       QWidget *parent)
    : QPushButton(caption, parent), m_face(face)
{
    setFont(font);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void FaceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect outer = rect();
    painter.fillRect(outer, m_face);
    const bool pressed = isDown();
    if (pressed) {
        drawEdge(painter, outer, EdgeDarkShadow, EdgeDarkShadow);
        drawEdge(painter, outer.adjusted(1, 1, -1, -1), EdgeShadow, EdgeShadow);
    } else {
        drawEdge(painter, outer, EdgeLight, EdgeDarkShadow);
        drawEdge(painter, outer.adjusted(1, 1, -1, -1), m_face, EdgeShadow);
    }

    const QRect inside = outer.adjusted(EdgeWidth + CaptionMargin, EdgeWidth + CaptionMargin,
                                        -(EdgeWidth + CaptionMargin), -(EdgeWidth + CaptionMargin));
    const QFontMetrics metrics(font());
    const QStringList lines = textLines(text(), metrics, inside.width());
    const int blockHeight = static_cast<int>(lines.size()) * metrics.height();
    const int shift = pressed ? 1 : 0; // the caption sinks with the face
    int top = inside.top() + (inside.height() - blockHeight) / 2 + shift;
    painter.setFont(font());
    painter.setPen(QGuiApplication::palette().color(QPalette::Active, QPalette::ButtonText));
    for (const QString &line : lines) {
        const int left = inside.left() + (inside.width() - metrics.horizontalAdvance(line)) / 2 + shift;
        painter.drawText(QPoint(left, top + metrics.ascent()), line);
        top += metrics.height();
    }

    if (hasFocus()) {
        QPen dotted(QGuiApplication::palette().color(QPalette::Active, QPalette::ButtonText));
        dotted.setStyle(Qt::DotLine);
        painter.setPen(dotted);
        painter.drawRect(outer.adjusted(EdgeWidth + 1, EdgeWidth + 1, -(EdgeWidth + 2), -(EdgeWidth + 2)));
    }
}

} // namespace juliacatalogue
