#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace juliacatalogue::testing {

// The digest (pictureDigest) of what Pic2 must show after a press at (x, y)
// of the catalogue and the button, or none when no digest is pinned for
// that press. The digests were made once, apart from the program, by
// juliadigests.py, whose drawing was checked against the rule's own figures
// (the pixels that stay for c = 0, -2 and 1 + i, and none before any press).
std::optional<std::string> pinnedDigest(std::optional<int> x, std::optional<int> y);

// The digest of the press (88, 88) drawn on an area 440 x 220: twice as
// wide, so that the plane's scale halves and the progress row, still 5 rows
// above the bottom, runs through the set, which no 220 x 220 picture shows.
std::string pinnedProbeDigest();

// Every press with a pinned digest.
std::vector<std::pair<int, int>> pinnedPresses();

} // namespace juliacatalogue::testing
