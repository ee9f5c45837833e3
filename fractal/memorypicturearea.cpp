/*
 * Keeps a drawing surface in a pixel buffer. The constructor and Repaint() lay down the background
 * and the stored picture, and the drawing calls write over them through the raster templates,
 * which clip to the buffer's size before they hand back a pixel, as set() checks no bounds itself.
 * Drawing changes m_pixels alone, so the next Repaint() wipes it.
 */
#include "memorypicturearea.h"

#include <algorithm>
#include <utility>

namespace juliacatalogue {

MemoryPictureArea::MemoryPictureArea(int width, int height, Colour backColour, Colour foreColour,
                                     std::optional<Picture> storedPicture)
    : m_backColour(backColour), m_foreColour(foreColour), m_storedPicture(std::move(storedPicture)),
      m_pixels(width, height, backColour)
{
    Repaint();
}

void MemoryPictureArea::Repaint()
{
    std::fill(m_pixels.pixels.begin(), m_pixels.pixels.end(), m_backColour);
    if (!m_storedPicture)
        return;
    // The stored picture sits at the top-left corner; what it does not cover
    // shows the background.
    const int w = std::min(m_storedPicture->width, m_pixels.width);
    // The smaller size keeps both at() and set() in range: a picture 220 high on an area 100 high
    // is copied for rows 0 to 99.
    const int h = std::min(m_storedPicture->height, m_pixels.height);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            m_pixels.set(x, y, m_storedPicture->at(x, y));
}

void MemoryPictureArea::DrawSegment(float x1, float y1, float x2, float y2, Colour colour)
{
    raster::segment(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2),
                    m_pixels.width, m_pixels.height, [&](int x, int y) { m_pixels.set(x, y, colour); });
}

void MemoryPictureArea::DrawFrame(float x1, float y1, float x2, float y2, Colour colour)
{
    raster::frame(static_cast<double>(x1), static_cast<double>(y1), static_cast<double>(x2), static_cast<double>(y2),
                  m_pixels.width, m_pixels.height, [&](int x, int y) { m_pixels.set(x, y, colour); });
}

} // namespace juliacatalogue
