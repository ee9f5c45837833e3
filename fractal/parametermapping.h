#pragma once

namespace juliacatalogue {

// The Julia parameter c = Cx + i*Cy, singles.
struct Parameter {
    float Cx = 0.0f;
    float Cy = 0.0f;
};

// A point of the catalogue picture (pixels, y down) to c: Cx = 4x/W - 2 and
// Cy = 2 - 4y/H, each single-precision step rounded in the order written.
Parameter ParameterFromPoint(float x, float y, float W, float H);

} // namespace juliacatalogue
