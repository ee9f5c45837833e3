#pragma once

#include "picture.h"
#include "picturearea.h"
#include "raster.h"

#include <optional>

namespace juliacatalogue {

// A picture area held in memory: a pixel buffer over a background colour and
// an optional stored picture, which every Repaint() brings back. It
// answers the size of its buffer from the moment it exists.
class MemoryPictureArea final : public PictureArea {
public:
    MemoryPictureArea(int width, int height, Colour backColour, Colour foreColour,
                      std::optional<Picture> storedPicture = std::nullopt);

    float InnerWidth() const override { return static_cast<float>(m_pixels.width); }
    float InnerHeight() const override { return static_cast<float>(m_pixels.height); }
    void Repaint() override;
    void PlotPoint(float x, float y, Colour colour) override
    {
        raster::Pixel p{};
        if (raster::toPixel(static_cast<double>(x), static_cast<double>(y), m_pixels.width, m_pixels.height, p))
            m_pixels.set(p.x, p.y, colour);
    }
    void PlotPoint(float x, float y) override { PlotPoint(x, y, m_foreColour); }
    void DrawSegment(float x1, float y1, float x2, float y2, Colour colour) override;
    void DrawFrame(float x1, float y1, float x2, float y2, Colour colour) override;

    // What the area shows now.
    const Picture &pixels() const { return m_pixels; }
    Colour pixel(int x, int y) const { return m_pixels.at(x, y); }

private:
    Colour m_backColour;
    Colour m_foreColour;
    std::optional<Picture> m_storedPicture;
    Picture m_pixels;
};

} // namespace juliacatalogue
