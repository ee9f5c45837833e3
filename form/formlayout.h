#pragma once

#include "catalogue.h"
#include "colour.h"

namespace juliacatalogue::formlayout {

// A control's place in the client area, in pixels at 96 dpi.
struct Rect {
    int Left;
    int Top;
    int Width;
    int Height;
};

inline constexpr int ClientWidth = 572; // pixels
inline constexpr int ClientHeight = 334;

inline constexpr Rect Pic1 = {0, 0, 224, 224};
inline constexpr Rect Pic2 = {248, 0, 224, 224};
inline constexpr Rect CmdJulia = {480, 0, 89, 73};
inline constexpr Rect LblCxCy = {480, 176, 89, 45};
inline constexpr Rect Label1 = {8, 232, 473, 73};
inline constexpr Rect Label2 = {8, 312, 169, 17};
inline constexpr Rect lblsito = {192, 312, 209, 17};
// 2 pixels thick, centred on y = 232, from x = 0 to 479.6: rows 231 and 232,
// columns 0 to 479.
inline constexpr Rect Line2 = {0, 231, 480, 2};

// The sunken border of a picture area, on every side; inside it lies the
// drawable region. Every front end sizes its picture areas from these.
inline constexpr int PictureBorder = 2; // pixels
inline constexpr int Pic1Inner = Pic1.Width - 2 * PictureBorder; // pixels, both sides
inline constexpr int Pic2Inner = Pic2.Width - 2 * PictureBorder;

static_assert(Pic1.Width == Pic1.Height && Pic2.Width == Pic2.Height, "both picture areas are square");
static_assert(Pic1Inner == CatalogueSize, "Pic1's drawable region holds the catalogue picture pixel for pixel");
static_assert(Pic2Inner == Pic1Inner, "the Julia picture has the catalogue's size, as its pinned pictures do");

// The button's raised edge, light above and left, dark below and right;
// pressed, dark all round.
inline constexpr int CmdJuliaEdge = 2; // pixels
inline constexpr int CmdJuliaCaptionMargin = 2; // pixels between the edge and the caption

// The dotted focus marks, shown once the keyboard has moved the focus. The
// button's lies inside it, this far in from its outer side; the link's rings
// its rectangle, this far outside it; a picture area's is its border.
inline constexpr int CmdJuliaFocusInset = 4; // pixels
inline constexpr int LblsitoFocusRing = 2; // pixels

// How often a picture area shows what a run has drawn so far while the run
// holds the thread: about the display's rate.
inline constexpr int FrameIntervalMs = 16; // milliseconds

// The window's faces, in pixels as they measure at 96 dpi (a point is 4/3
// pixel): Verdana, or a face drawn after the same model.
inline constexpr char FaceName[] = "Verdana";
inline constexpr int WindowFontPixels = 10; // 7.5 pt bold: Label1, LblCxCy
inline constexpr int CmdJuliaFontPixels = 14; // 10.5 pt bold
inline constexpr int LblsitoFontPixels = 11; // 8.25 pt: Label2, lblsito

// Fixed colours; the one colour of the desktop's scheme, its button-text
// colour, is each front end's to look up.
inline constexpr Colour WindowBackground = Colour::compose(192, 192, 192);
inline constexpr Colour Pic1Back = Colour::compose(255, 192, 128);
inline constexpr Colour Pic1Fore = Colour::compose(255, 255, 0);
inline constexpr Colour Pic2Back = Black;
inline constexpr Colour CmdJuliaFace = Colour::compose(255, 128, 0);
inline constexpr Colour LblCxCyColour = Colour::compose(255, 128, 0);
inline constexpr Colour LblsitoBlue = Colour::compose(0, 0, 255);
inline constexpr Colour LblsitoRed = Colour::compose(255, 0, 0);
inline constexpr Colour Line2Colour = Black;

} // namespace juliacatalogue::formlayout
