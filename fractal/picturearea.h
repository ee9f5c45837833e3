#pragma once

#include "colour.h"

namespace juliacatalogue {

// What the renderer and the picking handlers ask of a drawing surface. The
// same calls serve an in-memory area and the window's on-screen areas; neither
// the renderer nor the mapping knows which one it draws on.
//
// Coordinates are pixels of the drawable region (origin top-left, y down).
// Anything that falls outside the region is dropped without error.
class PictureArea {
public:
    virtual ~PictureArea() = default;

    // Current drawable size in pixels, a whole number, read at every use.
    virtual float innerWidth() const = 0;
    virtual float innerHeight() const = 0;

    // Back to the background colour and the stored picture; all drawing gone.
    virtual void repaint() = 0;

    // One pixel in the given colour, or in the area's fore colour.
    virtual void plotPoint(float x, float y, Colour colour) = 0;
    virtual void plotPoint(float x, float y) = 0;

    // One pixel wide, both end points included.
    virtual void drawSegment(float x1, float y1, float x2, float y2, Colour colour) = 0;

    // Outline of the axis-parallel rectangle with these opposite corners, in
    // any order, far corner included; the inside is untouched.
    virtual void drawFrame(float x1, float y1, float x2, float y2, Colour colour) = 0;

    // Drawing on these areas is never kept across a repaint; the handlers
    // still state it (false) on every mouse event.
    virtual void setKeepDrawing(bool keep) = 0;

    // Called by a long drawing that holds the thread (after each column of a
    // Julia run), so that an on-screen area can show what is drawn so far.
    virtual void showProgress() {}
};

} // namespace juliacatalogue
