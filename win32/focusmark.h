#pragma once

#include <windows.h>

namespace juliacatalogue {

// The keyboard's dotted focus mark along the edge of `r`, as Windows draws
// it: every other pixel inverted, so that drawing it twice takes it away.
void drawFocusMark(HDC dc, const RECT &r);

} // namespace juliacatalogue
