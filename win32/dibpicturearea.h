#pragma once

#include "formlayout.h"
#include "picture.h"
#include "picturearea.h"
#include "raster.h"

#include <windows.h>

#include <cstdint>
#include <optional>

namespace juliacatalogue {

// A picture area on a window of its own: a sunken border round a drawable
// region whose pixels live in a DIB section. Drawing writes the DIB and goes
// to the screen straight from it: after each event, at display rate while a
// drawing holds the thread, and whole when it is complete. It is not kept:
// whatever part of the area the window system asks to paint again shows only
// the background colour and the stored picture.
class DibPictureArea final : public PictureArea {
public:
    // The drawable region is width x height picture pixels from the start.
    explicit DibPictureArea(int width, int height, Colour backColour, Colour foreColour,
                            std::optional<Picture> storedPicture = std::nullopt);
    ~DibPictureArea() override;
    DibPictureArea(const DibPictureArea &) = delete;
    DibPictureArea &operator=(const DibPictureArea &) = delete;

    // The window the area is shown in, at `dpi` (96: one screen pixel for a
    // picture pixel). The window is the border on each side of width x
    // height pixels at 96 dpi, scaled alike.
    void attach(HWND window, int dpi);
    HWND window() const { return m_window; }

    float InnerWidth() const override { return static_cast<float>(m_width); }
    float InnerHeight() const override { return static_cast<float>(m_height); }
    void Repaint() override;
    void PlotPoint(float x, float y, Colour colour) override
    {
        raster::Pixel p{};
        if (raster::toPixel(static_cast<double>(x), static_cast<double>(y), m_width, m_height, p))
            set(p.x, p.y, colour);
    }
    void PlotPoint(float x, float y) override { PlotPoint(x, y, m_foreColour); }
    void DrawSegment(float x1, float y1, float x2, float y2, Colour colour) override;
    void DrawFrame(float x1, float y1, float x2, float y2, Colour colour) override;
    void showProgress() override;
    void showComplete() override { show(); }

    // What was drawn and not shown yet goes to the screen now.
    void show();

    // WM_PAINT: the part `update` (window coordinates) loses its drawing and
    // is painted afresh, border included; with the keyboard's focus mark
    // round the edge when `focusMark`.
    void paint(HDC dc, const RECT &update, bool focusMark);
    // The border alone, with or without the focus mark, leaving the pixels.
    void paintBorder(HDC dc, bool focusMark) const;

    // A mouse position in the window (screen pixels) in picture pixels.
    float pictureX(int windowX) const;
    float pictureY(int windowY) const;

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x);
    }
    void set(int x, int y, Colour colour)
    {
        m_bits[index(x, y)] = colour; // 0x00RRGGBB is the DIB's BGRA in memory
        m_pending = true;
    }
    // The picture pixels first..last (inclusive) of both axes back to bare.
    void restorePixels(int left, int top, int right, int bottom);
    int scaled(int pixels) const { return MulDiv(pixels, m_dpi, 96); }
    int innerLeft() const { return scaled(formlayout::PictureBorder); }
    void blit(HDC dc) const;

    int m_width;
    int m_height;
    Colour m_backColour;
    Colour m_foreColour;
    std::optional<Picture> m_storedPicture;

    HDC m_memory = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previousBitmap = nullptr;
    // Top-down rows of 32-bit pixels, written as colours: a store of a
    // colour is no store to the area's own sizes, which the compiler then
    // keeps in registers while a run plots its 100,000 points.
    Colour *m_bits = nullptr;

    HWND m_window = nullptr;
    int m_dpi = 96;
    bool m_pending = false; // drawn since last shown
    long long m_lastShownUs = 0;
};

} // namespace juliacatalogue
