/*
 * Draws the marks of a drag in black on a restored area.
 */
#include "pickingmarks.h"

#include <cmath>

namespace juliacatalogue {

void drawRubberBand(PictureArea &area, float downX, float downY, float x, float y)
{
    marks::rubberBand(area, downX, downY, x, y);
}

void drawDragSquare(PictureArea &area, float downX, float downY, float upX, float upY)
{
    area.Repaint();
    // Single-precision steps, exact for whole pixels.
    const float s = std::abs(downX - upX);
    // From (10, 50) to (30, 40), s is 20 and y2 is 30: the vertical distance gives only the
    // direction.
    const float y2 = upY >= downY ? downY + s : downY - s;
    area.DrawFrame(downX, downY, upX, y2, Black);
}

} // namespace juliacatalogue
