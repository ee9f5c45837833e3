#pragma once

#include "picture.h"
#include "picturearea.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace juliacatalogue {

// A picture area on the page: the pixels of one <canvas>, held here as the
// canvas holds them (RGBA, rows top to bottom) and put on it whole. Drawing
// is shown once the browser event being handled is over, or at once when a
// long drawing says it is complete; a browser keeps a canvas's pixels, so
// what is drawn stays until the next Repaint().
class CanvasPictureArea final : public PictureArea {
public:
    // `canvasId` names the canvas element; the drawable region is width x
    // height pixels from the moment the area exists.
    CanvasPictureArea(std::string canvasId, int width, int height, Colour backColour, Colour foreColour,
                      const std::optional<Picture> &storedPicture = std::nullopt);

    float InnerWidth() const override;
    float InnerHeight() const override;
    void Repaint() override;
    void PlotPoint(float x, float y, Colour colour) override;
    void PlotPoint(float x, float y) override;
    void DrawSegment(float x1, float y1, float x2, float y2, Colour colour) override;
    void DrawFrame(float x1, float y1, float x2, float y2, Colour colour) override;
    void showComplete() override;

private:
    static constexpr std::size_t BytesPerPixel = 4;

    void setPixel(int x, int y, Colour colour);
    void changed();
    void putOnCanvas();
    static void putWhenEventIsOver(void *area);

    std::string m_canvasId;
    int m_width;
    int m_height;
    Colour m_foreColour;
    std::vector<std::uint8_t> m_bare; // background and stored picture
    std::vector<std::uint8_t> m_shown;
    bool m_putPending = false;
};

} // namespace juliacatalogue
