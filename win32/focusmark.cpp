#include "focusmark.h"

namespace juliacatalogue {

void drawFocusMark(HDC dc, const RECT &r)
{
    // DrawFocusRect inverts through the text and back colours: black on white
    // turns every other pixel into its complement.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &r);
}

} // namespace juliacatalogue
