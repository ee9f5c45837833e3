#pragma once

#include <QColor>
#include <QPainter>
#include <QRect>

namespace juliacatalogue::bevel {

// The classic 3-D edge colours, shared by the raised button and the sunken
// picture borders.
inline const QColor Light(255, 255, 255);
inline const QColor Face(192, 192, 192);
inline const QColor Shadow(128, 128, 128);
inline const QColor DarkShadow(64, 64, 64);

// A one-pixel ring along the inside of `r`: the top and left sides in one
// colour, the bottom and right sides (corners included) in the other.
inline void ring(QPainter &painter, const QRect &r, const QColor &topLeft, const QColor &bottomRight)
{
    painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
    painter.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), topLeft);
    painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
    painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
}

} // namespace juliacatalogue::bevel
