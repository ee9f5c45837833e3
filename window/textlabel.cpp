/*
 * Paints a label's text line by line and turns mouse events into signals. paintEvent has textLines
 * break the text at the label's present width, while a left press and a later release together
 * make clicked(). The text colour is resolved at each paint, so an unset one follows the desktop
 * palette.
 */
#include "textlabel.h"

#include "textlines.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace juliacatalogue {

namespace {

// The desktop scheme's colour for text on push buttons, looked up at each use.
QColor schemeButtonText()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::ButtonText);
}

} // namespace

TextLabel::TextLabel(const QString &text, const QFont &font, std::optional<QColor> textColour,
                     Background background, QWidget *parent)
    : QLabel(parent), m_textColour(textColour), m_opaque(background == Background::Opaque)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    // Promises Qt that paintEvent covers every pixel, which holds because the opaque case fills
    // the whole rectangle before drawing text.
    setAttribute(Qt::WA_OpaquePaintEvent, m_opaque);
    setAutoFillBackground(false);
}

void TextLabel::setTextColour(const QColor &colour)
{
    m_textColour = colour;
    update();
}

QColor TextLabel::textColour() const
{
    return m_textColour.value_or(schemeButtonText());
}

void TextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_opaque)
        painter.fillRect(rect(), schemeButtonText());
    painter.setFont(font());
    painter.setPen(textColour());
    const QFontMetrics metrics(font());
    // drawText takes the baseline, not the top: with ascent 12 and height 15 the lines sit at 12,
    // 27 and 42.
    int baseline = metrics.ascent();
    for (const QString &line : textLines(text(), metrics, width())) {
        painter.drawText(QPoint(0, baseline), line);
        baseline += metrics.height();
    }
}

void TextLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    event->accept();
}

void TextLabel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

void TextLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A click: the left button pressed on the label and released over it.
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    // Cleared before the position test, so that a release outside the label also ends the press,
    // without a click.
    m_leftPressed = false;
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace juliacatalogue
