#pragma once

#include <QColor>
#include <QPalette>
#include <QRect>

namespace juliacatalogue::bevel {

// The classic 3-D edge colours, shared by the raised button and the sunken
// picture borders.
inline const QColor Light(255, 255, 255);
inline const QColor Face(192, 192, 192);
inline const QColor Shadow(128, 128, 128);
inline const QColor DarkShadow(64, 64, 64);

// The same colours as a palette, for Qt's own 3-D panels.
inline QPalette palette()
{
    QPalette p(Face);
    p.setColor(QPalette::Light, Light);
    p.setColor(QPalette::Midlight, Face);
    p.setColor(QPalette::Button, Face);
    p.setColor(QPalette::Dark, Shadow);
    p.setColor(QPalette::Shadow, DarkShadow);
    return p;
}

} // namespace juliacatalogue::bevel
