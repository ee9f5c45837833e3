#pragma once

#include "picture.h"

#include <optional>

namespace juliacatalogue::testing {

// The catalogue and Julia pictures are 220 x 220 pixels.
inline constexpr int PictureSize = 220;

// What Pic2 shows after a press at (x, y) of the 220 x 220 catalogue, or no
// press at all, and the button: the core's own drawing into memory, over the
// black background. The core must first draw the pinned probe
// (pinnedProbeDigest), and where a digest is pinned for the press
// (pinnedDigest), the drawing must have it; if not, the core is at fault,
// and what comes back is a picture no window can show (magenta all over),
// so that every check against it fails.
Picture juliaPictureForPress(std::optional<float> x, std::optional<float> y);

// The same for a press whose digest is pinned; a press without one is a
// fault of the test that asks, and throws.
Picture pinnedJuliaPicture(std::optional<int> x, std::optional<int> y);

// A picture no drawing of the window has: blue is 0 in every colour a run
// plots.
inline constexpr Colour Unshowable = Colour::compose(255, 0, 255);

} // namespace juliacatalogue::testing
