#pragma once

#include "picturearea.h"

namespace juliacatalogue {

// The marks a drag leaves on the catalogue picture. They live on the surface
// only: nothing reads them back.

// Frames drawn per step of a drag, all identical, so the surface shows one.
inline constexpr int RubberBandRepeats = 500;

// The area restored, then the frame from the drag's start (downX, downY) to
// its current point (x, y), in black, RubberBandRepeats times.
void DrawRubberBand(PictureArea &area, float downX, float downY, float x, float y);

// The area restored, then the square of a finished drag in black: its side
// is the drag's horizontal distance, and it reaches down from the start
// (downX, downY) when the end (upX, upY) is level with or below it, up
// otherwise.
void DrawDragSquare(PictureArea &area, float downX, float downY, float upX, float upY);

} // namespace juliacatalogue
