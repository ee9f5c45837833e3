/*
 * Keeps a picture in a memory bitmap and copies it to a window, with a sunken border round it.
 * Drawing writes pixels through m_bits and raises m_pending; show() and paint() copy the bitmap
 * with blit(), lower the flag and note the time, by which showProgress() spaces its updates.
 * paint() first resets the pixels it was asked for, so drawing there is lost. attach() has to come
 * before show() can reach a screen, and its dpi scales the picture, the border and the mouse
 * positions alike.
 */
#include "dibpicturearea.h"

#include "focusmark.h"
#include "topdownbitmap.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace juliacatalogue {

namespace {

// Microseconds on the performance counter's clock; only the difference between two calls is used.
long long nowUs()
{
    // The counter's frequency is fixed while the system runs, so it is asked for once.
    static const long long frequency = [] {
        LARGE_INTEGER f;
        QueryPerformanceFrequency(&f);
        return f.QuadPart;
    }();
    LARGE_INTEGER t;
    QueryPerformanceCounter(&t);
    // Whole seconds and the remainder are converted apart, so that the product with a million
    // stays far from overflow. At a frequency of 10,000,000 a count of 25,000,000 gives 2,000,000
    // + 500,000.
    return t.QuadPart / frequency * 1'000'000 + t.QuadPart % frequency * 1'000'000 / frequency;
}

// An opaque text of no characters fills the rectangle with the background colour, so no brush has
// to be made and deleted. Right and bottom are exclusive, and the DC keeps the new background
// colour.
void fill(HDC dc, int left, int top, int right, int bottom, COLORREF colour)
{
    const RECT r{left, top, right, bottom};
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

// Floor of a / b for b > 0.
int floorDivide(int a, int b)
{
    // C++ division rounds towards zero, which is wrong for a floor below zero. For -1 / 96 the
    // second branch gives -((1 + 95) / 96) = -1, not 0.
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

} // namespace

DibPictureArea::DibPictureArea(int width, int height, Colour backColour, Colour foreColour,
                               std::optional<Picture> storedPicture)
    : m_width(width), m_height(height), m_backColour(backColour), m_foreColour(foreColour),
      m_storedPicture(std::move(storedPicture))
{
    const BITMAPINFO info = topDownBitmapInfo(width, height);
    void *bits = nullptr;
    m_memory = CreateCompatibleDC(nullptr);
    m_bitmap = CreateDIBSection(m_memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_memory || !m_bitmap || !bits)
        throw std::runtime_error("no memory for a picture");
    static_assert(sizeof(Colour) == sizeof(std::uint32_t), "a colour is its 0x00RRGGBB word");
    m_bits = static_cast<Colour *>(bits);
    // The bitmap that came with the DC is kept, as the destructor must select it back.
    m_previousBitmap = SelectObject(m_memory, m_bitmap);
    // restorePixels() raises m_pending, but nothing has been drawn yet, so the flag is lowered
    // again.
    restorePixels(0, 0, m_width - 1, m_height - 1);
    m_pending = false;
}

DibPictureArea::~DibPictureArea()
{
    // GDI does not delete a bitmap that is selected in a DC, so the old one goes back first.
    // m_bits points into the bitmap's own memory and ends with it.
    SelectObject(m_memory, m_previousBitmap);
    DeleteObject(m_bitmap);
    DeleteDC(m_memory);
}

void DibPictureArea::attach(HWND window, int dpi)
{
    m_window = window;
    m_dpi = dpi;
}

void DibPictureArea::restorePixels(int left, int top, int right, int bottom)
{
    // The bounds are inclusive and may lie outside the region; after clamping, a range wholly
    // outside leaves the loops nothing to do.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_width - 1);
    bottom = std::min(bottom, m_height - 1);
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x) {
            // The stored picture may be smaller than the region; pixels beyond its sides get the
            // background colour.
            const bool stored = m_storedPicture && x < m_storedPicture->width && y < m_storedPicture->height;
            m_bits[index(x, y)] = stored ? m_storedPicture->at(x, y) : m_backColour;
        }
    m_pending = true;
}

void DibPictureArea::Repaint()
{
    // Shown with what is drawn next: at the end of the event, or by the
    // drawing that holds the thread.
    restorePixels(0, 0, m_width - 1, m_height - 1);
}

void DibPictureArea::DrawSegment(float x1, float y1, float x2, float y2, Colour colour)
{
    // set() does not check its coordinates, so the sizes go along to bound the pixels handed back.
    raster::segment(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2),
                    m_width, m_height, [&](int x, int y) { set(x, y, colour); });
}

void DibPictureArea::DrawFrame(float x1, float y1, float x2, float y2, Colour colour)
{
    raster::frame(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2),
                  m_width, m_height, [&](int x, int y) { set(x, y, colour); });
}

void DibPictureArea::showProgress()
{
    // Screen updates at the form's frame interval while a drawing holds the thread.
    constexpr long long frameIntervalUs = formlayout::FrameIntervalMs * 1'000LL;
    if (m_pending && nowUs() - m_lastShownUs >= frameIntervalUs)
        show();
}

void DibPictureArea::show()
{
    if (!m_window || !m_pending)
        return;
    if (HDC dc = GetDC(m_window)) {
        blit(dc);
        ReleaseDC(m_window, dc);
    }
    // GDI may batch its calls; the flush completes the copy before later drawing writes to the
    // bitmap's memory directly.
    GdiFlush();
    m_pending = false;
    m_lastShownUs = nowUs();
}

void DibPictureArea::blit(HDC dc) const
{
    const int left = innerLeft();
    if (m_dpi == 96) {
        BitBlt(dc, left, left, m_width, m_height, m_memory, 0, 0, SRCCOPY);
    } else {
        // Each picture pixel a block of whole screen pixels, never blended.
        SetStretchBltMode(dc, COLORONCOLOR);
        // The size is the difference of two scaled edges, so the far edge is rounded only once.
        // With a border of 2, a width of 299 and 120 dpi, the edges are 3 and 376, giving 373,
        // where scaling 299 alone gives 374.
        StretchBlt(dc, left, left, scaled(m_width + formlayout::PictureBorder) - left,
                   scaled(m_height + formlayout::PictureBorder) - left, m_memory, 0, 0, m_width, m_height, SRCCOPY);
    }
}

void DibPictureArea::paint(HDC dc, const RECT &update, bool focusMark)
{
    // The picture pixels the update touches, rounded outwards.
    const int left = innerLeft();
    // Positions in the border come out negative or too large, and restorePixels() clamps them.
    // With a border of 2 at 144 dpi, an update from 10 to 20 restores columns 4 to 12.
    restorePixels(floorDivide((update.left - left) * 96, m_dpi), floorDivide((update.top - left) * 96, m_dpi),
                  floorDivide((update.right - left) * 96 + m_dpi - 1, m_dpi),
                  floorDivide((update.bottom - left) * 96 + m_dpi - 1, m_dpi));
    blit(dc);
    paintBorder(dc, focusMark);
    GdiFlush();
    m_pending = false;
    m_lastShownUs = nowUs();
}

void DibPictureArea::paintBorder(HDC dc, bool focusMark) const
{
    // Sunken: the outer ring shadow above and left, highlight below and
    // right; the inner ring dark shadow and light.
    const int one = std::max(1, scaled(1));
    const int two = scaled(formlayout::PictureBorder);
    const int right = scaled(m_width + 2 * formlayout::PictureBorder);
    const int bottom = scaled(m_height + 2 * formlayout::PictureBorder);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF highlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF darkShadow = GetSysColor(COLOR_3DDKSHADOW);
    const COLORREF light = GetSysColor(COLOR_3DLIGHT);
    fill(dc, 0, 0, right, one, shadow);
    fill(dc, 0, 0, one, bottom, shadow);
    // Later fills win at the corners: highlight takes the bottom left and top right from the
    // shadow, and light does the same in the inner ring.
    fill(dc, 0, bottom - one, right, bottom, highlight);
    fill(dc, right - one, 0, right, bottom, highlight);
    fill(dc, one, one, right - one, two, darkShadow);
    fill(dc, one, one, two, bottom - one, darkShadow);
    fill(dc, one, bottom - two, right - one, bottom - one, light);
    fill(dc, right - two, one, right - one, bottom - one, light);
    if (focusMark) {
        drawFocusMark(dc, RECT{0, 0, right, bottom});
    }
}

// Rounding down keeps a position in the border negative. With a border of 2 at 144 dpi the region
// starts at 3, so window column 2 gives -1 and column 7 gives 2.
float DibPictureArea::pictureX(int windowX) const
{
    return static_cast<float>(floorDivide((windowX - innerLeft()) * 96, m_dpi));
}

float DibPictureArea::pictureY(int windowY) const
{
    return static_cast<float>(floorDivide((windowY - innerLeft()) * 96, m_dpi));
}

} // namespace juliacatalogue
