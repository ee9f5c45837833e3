#pragma once

#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>

// Where a person finds the parts of the program's window: logical pixels of
// its client area, which the window lays out in fixed pixels. On a screen at
// a device-pixel ratio of n, each logical pixel is an n x n block.
namespace juliacatalogue::windowlayout {

inline constexpr QSize ClientSize(572, 334);

// The drawable regions of the two pictures, inside their 2-pixel borders.
inline constexpr int PictureSide = 220;
inline constexpr QPoint Pic1Origin(2, 2); // the catalogue
inline constexpr QPoint Pic2Origin(250, 2); // the Julia picture
// The two picture areas whole, borders included: where the keyboard's focus
// mark runs round their edges.
inline constexpr QRect Pic1Area(0, 0, 224, 224);
inline constexpr QRect Pic2Area(248, 0, 224, 224);

inline constexpr QRect CmdJulia(480, 0, 89, 73); // "Disegna l'insieme di Julia"
inline constexpr QPoint CmdJuliaCentre(524, 36);

inline constexpr QRect Label2(8, 312, 169, 17); // "Tutte le informazioni sul sito"
inline constexpr QRect lblsito(192, 312, 209, 17); // the site address, a link
inline constexpr QPoint BareBesideLblsito(450, 320); // bare window right of the link

// A bare part of the window between Pic2 and the button, in the window's
// fixed grey: it shows once the window has painted itself.
inline constexpr QPoint BarePoint(476, 100);
inline constexpr QRgb WindowGrey = 0xC0C0C0;

} // namespace juliacatalogue::windowlayout
