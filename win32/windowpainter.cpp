/*
 * Paints with GDI the window's surface, labels and button from a layout in 96 dpi pixels, scaled
 * by m_dpi. setDpi has to run before a label or button is painted, because it creates the fonts
 * both use. setLinkLook only records a colour and weight, which paintLabel reads when it next
 * paints the link. A label without its own fill gets its background from paintBare, so window and
 * label draw the same surface, line and ring.
 */
#include "windowpainter.h"

#include "controlid.h"
#include "focusmark.h"
#include "linebreaking.h"
#include "widetext.h"

#include <string>
#include <vector>

namespace juliacatalogue {

namespace {

COLORREF colorRef(Colour c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// An opaque text call with no characters paints just the rectangle, so no brush has to be created
// and freed. It leaves `colour` as the dc's background colour.
void fill(HDC dc, const RECT &r, COLORREF colour)
{
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

std::wstring windowText(HWND window)
{
    // The extra place is for the terminator GetWindowTextW writes: a caption of 5 characters gets
    // a buffer of 6, and the returned count of 5 cuts it back.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

} // namespace

WindowPainter::WindowPainter(HWND window) : m_window(window)
{ }

void WindowPainter::setDpi(int dpi)
{
    m_dpi = dpi;
    m_faces = std::make_unique<Faces>(dpi);
}

RECT WindowPainter::scaledRect(const formlayout::Rect &r) const
{
    // Right and bottom are scaled as positions, not as scaled widths, so rectangles that touch at
    // 96 dpi still touch after rounding. At 144 dpi, Left 1 and Width 1 give 2 and 3; scaling the
    // width by itself would put the right edge at 4.
    return {scaled(r.Left), scaled(r.Top), scaled(r.Left + r.Width), scaled(r.Top + r.Height)};
}

bool WindowPainter::setLinkLook(Colour textColour, bool bold)
{
    // An unchanged look returns false, so a caller can skip repainting on repeated mouse moves.
    if (textColour == m_linkColour && bold == m_linkBold)
        return false;
    m_linkColour = textColour;
    m_linkBold = bold;
    return true;
}

RECT WindowPainter::linkRing() const
{
    RECT ring = scaledRect(formlayout::lblsito);
    InflateRect(&ring, scaled(formlayout::LblsitoFocusRing), scaled(formlayout::LblsitoFocusRing));
    return ring;
}

void WindowPainter::paintBare(HDC dc, const RECT &clip, bool linkMark) const
{
    fill(dc, clip, colorRef(formlayout::WindowBackground));
    const RECT line = scaledRect(formlayout::Line2);
    RECT shown;
    if (IntersectRect(&shown, &line, &clip))
        fill(dc, shown, colorRef(formlayout::Line2Colour));
    if (linkMark)
        drawFocusMark(dc, linkRing());
}

void WindowPainter::paintLabel(HWND label, int id, HDC dc, bool linkMark) const
{
    RECT client;
    GetClientRect(label, &client);
    POINT origin{0, 0};
    MapWindowPoints(label, m_window, &origin, 1);

    // What lies beneath: the bare window, or the opaque fill.
    if (id == LblCxCyId) {
        fill(dc, client, GetSysColor(COLOR_BTNTEXT));
    } else {
        // Shifts the dc so that paintBare can draw in window coordinates: for a label at (10, 20)
        // the origin becomes (-10, -20), and window point (10, 20) lands on the label's corner.
        // The old origin must be back before the text, which is placed in label coordinates.
        POINT previous;
        SetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
        RECT underneath = client;
        OffsetRect(&underneath, origin.x, origin.y);
        paintBare(dc, underneath, linkMark);
        SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    }

    HFONT font = m_faces->window();
    COLORREF colour = GetSysColor(COLOR_BTNTEXT);
    switch (id) {
    case LblCxCyId:
        colour = colorRef(formlayout::LblCxCyColour);
        break;
    case Label2Id:
        font = m_faces->link(false);
        colour = colorRef(formlayout::LblsitoBlue);
        break;
    case lblsitoId:
        font = m_faces->link(m_linkBold);
        colour = colorRef(m_linkColour);
        break;
    default:
        break;
    }
    // The font goes in before any measuring, since both the line pitch and the widths come from
    // the font selected in the dc.
    HGDIOBJ previousFont = SelectObject(dc, font);
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    const int pitch = metrics.tmHeight; // ascent and descent: no leading between lines
    const auto measure = [dc](const std::string &line) {
        const std::wstring text = widen(line);
        SIZE size{0, 0};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    const std::vector<std::string> lines = breakLines(narrow(windowText(label)), client.right, measure);
    int top = 0;
    for (const std::string &line : lines) {
        const std::wstring text = widen(line);
        ExtTextOutW(dc, 0, top, ETO_CLIPPED, &client, text.c_str(), static_cast<UINT>(text.size()), nullptr);
        top += pitch;
    }
    SelectObject(dc, previousFont);
}

void WindowPainter::paintButton(const DRAWITEMSTRUCT &item, bool focusMark) const
{
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    fill(dc, face, colorRef(formlayout::CmdJuliaFace));
    // DrawEdge's raised and sunken edges are CmdJuliaEdge pixels thick.
    static_assert(formlayout::CmdJuliaEdge == 2, "EDGE_RAISED and EDGE_SUNKEN draw two rings");
    // BF_ADJUST shrinks `face` to the area inside the edge, which the caption is then centred on.
    DrawEdge(dc, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);

    // The caption centred on the face, broken into lines to fit.
    const std::wstring caption = windowText(item.hwndItem);
    HGDIOBJ previousFont = SelectObject(dc, m_faces->button());
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkMode(dc, TRANSPARENT);
    RECT text = face;
    InflateRect(&text, -scaled(formlayout::CmdJuliaCaptionMargin), -scaled(formlayout::CmdJuliaCaptionMargin));
    if (pressed)
        OffsetRect(&text, 1, 1);
    // DT_VCENTER works only for single lines, so the wrapped height is measured on a copy first.
    // With 40 pixels available and 16 measured, the text starts 12 lower.
    RECT measured = text;
    DrawTextW(dc, caption.c_str(), -1, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    const int height = measured.bottom - measured.top;
    text.top += (text.bottom - text.top - height) / 2;
    DrawTextW(dc, caption.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK);
    SelectObject(dc, previousFont);

    if (focusMark) {
        // Starts again from the item's full rectangle, as `face` has lost its edge by now.
        RECT mark = item.rcItem;
        InflateRect(&mark, -scaled(formlayout::CmdJuliaFocusInset), -scaled(formlayout::CmdJuliaFocusInset));
        drawFocusMark(dc, mark);
    }
}

} // namespace juliacatalogue
