#pragma once

#include "formlayout.h"

#include <QFont>

namespace juliacatalogue {

// The window's faces, sized in pixels as they measure at 96 dpi (a point is
// 4/3 pixel), so that texts keep their place in the fixed pixel layout. Verdana
// where the machine has it, otherwise DejaVu Sans, drawn after the same model.
QFont windowFace(int pixelSize, QFont::Weight weight);

inline constexpr int WindowFontPixels = formlayout::WindowFontPixels;
inline constexpr int CmdJuliaFontPixels = formlayout::CmdJuliaFontPixels;
inline constexpr int LblsitoFontPixels = formlayout::LblsitoFontPixels;

} // namespace juliacatalogue
