#pragma once

#include <cstdint>
#include <optional>

namespace juliacatalogue {

// The window-level values that outlive a single event. A mouse coordinate is
// empty until its first event and then counts as the integer 0 in arithmetic.
struct WindowState {
    std::optional<float> DownX; // Pic1 pixels, last mouse-down
    std::optional<float> DownY;
    std::optional<float> UpX; // Pic1 pixels, last mouse-up
    std::optional<float> UpY;
    std::int16_t PlaneSpan = 0; // side of the drawn square of the plane; 4 once loaded
    float PlaneLeft = 0.0f; // plane corner of Pic2's top-left pixel, set by each run
    float PlaneTop = 0.0f;

    float downX() const { return DownX.value_or(0.0f); }
    float downY() const { return DownY.value_or(0.0f); }
};

} // namespace juliacatalogue
