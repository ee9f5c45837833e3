#pragma once

#include <string>
#include <string_view>

namespace juliacatalogue {

// The Julia parameter c = Cx + i*Cy, singles.
struct Parameter {
    float Cx = 0.0f;
    float Cy = 0.0f;
};

// A point of the catalogue picture (pixels, y down) to c: Cx = 4x/W - 2 and
// Cy = 2 - 4y/H, each single-precision step rounded in the order written.
Parameter ParameterFromPoint(float x, float y, float W, float H);

// The text of the parameter label: "Cx= ", Cx to six decimals, two carriage
// returns, "Cy= " and Cy to six decimals in a field of 9 characters. The
// decimal separator is the user's locale's, given as UTF-8.
std::string ParameterText(float Cx, float Cy, std::string_view decimalSeparator = ".");

} // namespace juliacatalogue
