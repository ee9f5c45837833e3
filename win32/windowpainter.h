#pragma once

#include "colour.h"
#include "faces.h"
#include "formlayout.h"

#include <windows.h>

#include <memory>

namespace juliacatalogue {

// Everything of the window that is not a picture, painted at one dpi: the
// bare surface with Line2, the labels, the button and the focus marks of the
// button and the link. The window's layout at that dpi is the form's, each
// length scaled from 96 dpi.
class WindowPainter {
public:
    explicit WindowPainter(HWND window);
    WindowPainter(const WindowPainter &) = delete;
    WindowPainter &operator=(const WindowPainter &) = delete;

    void setDpi(int dpi);
    int dpi() const { return m_dpi; }
    int scaled(int pixels) const { return MulDiv(pixels, m_dpi, 96); }
    RECT scaledRect(const formlayout::Rect &r) const;
    HFONT buttonFace() const { return m_faces->button(); }

    // The link's look; false when it already had it.
    bool setLinkLook(Colour textColour, bool bold);
    // The link's focus ring, in the window's client coordinates.
    RECT linkRing() const;

    // The bare window in `dc`, whose origin is the client area's: the back
    // colour, Line2 and, when `linkMark`, the link's focus ring.
    void paintBare(HDC dc, const RECT &clip, bool linkMark) const;
    // A label (LblCxCy, Label1, Label2, lblsito), its text broken into lines.
    void paintLabel(HWND label, int id, HDC dc, bool linkMark) const;
    // The owner-drawn button, with its focus mark when `focusMark`.
    void paintButton(const DRAWITEMSTRUCT &item, bool focusMark) const;

private:
    HWND m_window;
    int m_dpi = 96;
    std::unique_ptr<Faces> m_faces;
    Colour m_linkColour = formlayout::LblsitoBlue;
    bool m_linkBold = false;
};

} // namespace juliacatalogue
