#pragma once

#include "picture.h"

#include <string>
#include <string_view>

namespace juliacatalogue::testing {

// The SHA-256 of some bytes, as 64 lower-case hexadecimal digits (what
// sha256sum prints).
std::string sha256Hex(std::string_view bytes);

// The SHA-256 of a picture's RGB bytes, three a pixel, rows top to bottom:
// for a 220 x 220 picture, of the 145,200 bytes that
//   head -c 145200 picture.rgb | sha256sum
// reads from the same picture written raw.
std::string pictureDigest(const Picture &picture);

} // namespace juliacatalogue::testing
