/*
 * Fills its whole rectangle with one colour and lets mouse events and keyboard focus pass it by.
 */
#include "lineshape.h"

#include <QPainter>

namespace juliacatalogue {

LineShape::LineShape(const QColor &colour, QWidget *parent) : QWidget(parent), m_colour(colour)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void LineShape::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_colour);
}

} // namespace juliacatalogue
