#pragma once

#include "picture.h"

#include <optional>

namespace juliacatalogue::testing {

// The catalogue and Julia pictures are 220 x 220 pixels.
inline constexpr int PictureSize = 220;

// What Pic2 shows after a press at (x, y) of the 220 x 220 catalogue, or no
// press at all, and the button: the core's own drawing into memory, over the
// black background.
Picture juliaPictureForPress(std::optional<float> x, std::optional<float> y);

} // namespace juliacatalogue::testing
