#pragma once

#include "colour.h"

#include <concepts>
#include <type_traits>

namespace juliacatalogue {

// What the renderer and the picking marks ask of a drawing surface. The same
// calls serve an in-memory area and a front end's on-screen areas; neither the
// renderer nor the mapping knows which one it draws on.
//
// Coordinates are pixels of the drawable region (origin top-left, y down).
// Anything that falls outside the region is dropped without error. Drawing is
// never kept: whenever the area is restored, by Repaint() or by the
// surface it lives on, it shows only its background colour and stored picture.
class PictureArea {
public:
    virtual ~PictureArea() = default;

    // The size of the region the area draws into, in pixels, a whole number;
    // callers read it at every use.
    virtual float InnerWidth() const = 0;
    virtual float InnerHeight() const = 0;

    // Back to the background colour and the stored picture, all drawing gone,
    // before it returns: what is drawn next stays.
    virtual void Repaint() = 0;

    // One pixel in the given colour, or in the area's fore colour.
    virtual void PlotPoint(float x, float y, Colour colour) = 0;
    virtual void PlotPoint(float x, float y) = 0;

    // One pixel wide, both end points included.
    virtual void DrawSegment(float x1, float y1, float x2, float y2, Colour colour) = 0;

    // Outline of the axis-parallel rectangle with these opposite corners, in
    // any order, far corner included; the inside is untouched.
    virtual void DrawFrame(float x1, float y1, float x2, float y2, Colour colour) = 0;

    // A long drawing that holds the thread says how far it has come: after
    // each column of a Julia picture, and once when the picture is complete.
    // An on-screen area shows what is drawn so far at display rate, and all
    // of it at the end, before the caller goes on.
    virtual void showProgress() { }
    virtual void showComplete() { }
};

// An area type whose calls the compiler may take as direct and inline: no
// type can derive from it and answer otherwise. The drawings that make many
// calls are compiled for such types as well as for any PictureArea.
template <class Area>
concept FinalPictureArea = std::derived_from<Area, PictureArea> && std::is_final_v<Area>;

} // namespace juliacatalogue
