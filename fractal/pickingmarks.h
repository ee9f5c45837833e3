#pragma once

#include "picturearea.h"

namespace juliacatalogue {

// The marks a drag leaves on the catalogue picture. They live on the surface
// only: nothing reads them back.

// Frames drawn per step of a drag, all identical, so the surface shows one.
inline constexpr int RubberBandRepeats = 500;

namespace marks {

// The steps of a rubber band, for any area type.
template <class Area>
void rubberBand(Area &area, float downX, float downY, float x, float y)
{
    area.Repaint();
    for (int i = 0; i < RubberBandRepeats; ++i)
        area.DrawFrame(downX, downY, x, y, Black);
}

} // namespace marks

// The area restored, then the frame from the drag's start (downX, downY) to
// its current point (x, y), in black, RubberBandRepeats times. On an area of
// a final type the calls are direct.
void drawRubberBand(PictureArea &area, float downX, float downY, float x, float y);

template <FinalPictureArea Area>
void drawRubberBand(Area &area, float downX, float downY, float x, float y)
{
    marks::rubberBand(area, downX, downY, x, y);
}

// The area restored, then the square of a finished drag in black: its side
// is the drag's horizontal distance, and it reaches down from the start
// (downX, downY) when the end (upX, upY) is level with or below it, up
// otherwise.
void drawDragSquare(PictureArea &area, float downX, float downY, float upX, float upY);

} // namespace juliacatalogue
