/*
 * Keeps a picture in memory and copies it whole to a canvas element. Drawing calls change m_shown
 * through setPixel() and then call changed(), which queues one put for the end of the browser
 * event; showComplete() puts at once. Repaint() goes back to m_bare, the state the constructor
 * left.
 */
#include "canvaspicturearea.h"

#include "pagedom.h"
#include "raster.h"

#include <algorithm>
#include <utility>

namespace juliacatalogue {

CanvasPictureArea::CanvasPictureArea(std::string canvasId, int width, int height, Colour backColour, Colour foreColour,
                                     const std::optional<Picture> &storedPicture)
    : m_canvasId(std::move(canvasId)), m_width(width), m_height(height), m_foreColour(foreColour),
      m_bare(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * BytesPerPixel)
{
    // setPixel() writes to m_shown only, so that needs its full size before the loops; the result
    // is copied back to m_bare afterwards.
    m_shown = m_bare;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            setPixel(x, y, backColour);
    // The stored picture sits at the top-left corner over the background.
    if (storedPicture) {
        // A picture larger than the area is cut at the right and bottom; a smaller one leaves the
        // background visible there.
        const int w = std::min(storedPicture->width, m_width);
        const int h = std::min(storedPicture->height, m_height);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                setPixel(x, y, storedPicture->at(x, y));
    }
    m_bare = m_shown;
    changed();
}

float CanvasPictureArea::InnerWidth() const
{
    return static_cast<float>(m_width);
}

float CanvasPictureArea::InnerHeight() const
{
    return static_cast<float>(m_height);
}

void CanvasPictureArea::Repaint()
{
    m_shown = m_bare;
    changed();
}

void CanvasPictureArea::setPixel(int x, int y, Colour colour)
{
    // x and y must lie inside the area, since the index is used as it comes out. With a width of
    // 256, pixel (3, 2) starts at (2 * 256 + 3) * 4 = 2060.
    const std::size_t at
        = (static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x))
        * BytesPerPixel;
    m_shown[at] = static_cast<std::uint8_t>(colour.red());
    m_shown[at + 1] = static_cast<std::uint8_t>(colour.green());
    m_shown[at + 2] = static_cast<std::uint8_t>(colour.blue());
    m_shown[at + 3] = 255; // opaque
}

void CanvasPictureArea::PlotPoint(float x, float y, Colour colour)
{
    raster::Pixel p{};
    // A point that toPixel() rejects changes nothing and queues no put.
    if (raster::toPixel(static_cast<double>(x), static_cast<double>(y), m_width, m_height, p)) {
        setPixel(p.x, p.y, colour);
        changed();
    }
}

void CanvasPictureArea::PlotPoint(float x, float y)
{
    PlotPoint(x, y, m_foreColour);
}

void CanvasPictureArea::DrawSegment(float x1, float y1, float x2, float y2, Colour colour)
{
    raster::segment(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2),
                    m_width, m_height, [&](int x, int y) { setPixel(x, y, colour); });
    changed();
}

void CanvasPictureArea::DrawFrame(float x1, float y1, float x2, float y2, Colour colour)
{
    raster::frame(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2),
                  m_width, m_height, [&](int x, int y) { setPixel(x, y, colour); });
    changed();
}

// The browser shows nothing before the handler returns, so a whole drawing
// goes to the canvas in one piece: the complete picture, before the caller
// sets the resting caption.
void CanvasPictureArea::showComplete()
{
    putOnCanvas();
}

// One put per browser event, however many pixels it changed.
void CanvasPictureArea::changed()
{
    if (m_putPending)
        return;
    m_putPending = true;
    // The callback gets a bare pointer, so the area must still exist when the event is over.
    pagedom::afterEvent(&CanvasPictureArea::putWhenEventIsOver, this);
}

void CanvasPictureArea::putWhenEventIsOver(void *area)
{
    auto *self = static_cast<CanvasPictureArea *>(area);
    // showComplete() may have put the pixels already; the flag is then false and the queued call
    // does nothing, unless something was drawn since.
    if (self->m_putPending)
        self->putOnCanvas();
}

void CanvasPictureArea::putOnCanvas()
{
    m_putPending = false;
    pagedom::putPixels(m_canvasId, m_shown.data(), m_width, m_height);
}

} // namespace juliacatalogue
