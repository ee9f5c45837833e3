#pragma once

#include "picture.h"
#include "picturearea.h"
#include "raster.h"

#include <optional>

namespace juliacatalogue {

// A picture area held in memory: a pixel buffer over a background colour and
// an optional stored picture, which every restoreBare() brings back. It
// answers the size of its buffer from the moment it exists.
class MemoryPictureArea final : public PictureArea {
public:
    MemoryPictureArea(int width, int height, Colour backColour, Colour foreColour,
                      std::optional<Picture> storedPicture = std::nullopt);

    float innerWidth() const override { return static_cast<float>(m_pixels.width); }
    float innerHeight() const override { return static_cast<float>(m_pixels.height); }
    void restoreBare() override;
    void plotPoint(float x, float y, Colour colour) override
    {
        raster::Pixel p{};
        if (raster::toPixel(static_cast<double>(x), static_cast<double>(y), m_pixels.width, m_pixels.height, p))
            m_pixels.set(p.x, p.y, colour);
    }
    void plotPoint(float x, float y) override { plotPoint(x, y, m_foreColour); }
    void drawSegment(float x1, float y1, float x2, float y2, Colour colour) override;
    void drawFrame(float x1, float y1, float x2, float y2, Colour colour) override;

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
