#pragma once

#include "juliarenderer.h"
#include "parametermapping.h"
#include "picture.h"

namespace juliacatalogue::bench {

inline constexpr int ScalarLoopGrid = 221; // grid points per side of a 220-pixel picture

// The renderer's grid and arithmetic for c over the plane (-2, 2) of side 4,
// as one straight loop handing each grid point's colour to `plot(p, q,
// colour)`, without a single picture-area call or progress mark: the floor
// that those calls add to.
template <class Plot>
inline void JuliaScalarLoopInto(Parameter c, Plot &&plot)
{
    constexpr float W = 220.0f;
    for (int p = 0; p < ScalarLoopGrid; ++p) {
        for (int q = 0; q < ScalarLoopGrid; ++q) {
            float x = -2.0f + static_cast<float>(4 * p) / W;
            float y = 2.0f - static_cast<float>(4 * q) / W;
            float s = 0.0f;
            bool escaped = false;
            for (int n = 1; n <= 20; ++n) {
                const float xx = x * x, yy = y * y;
                const float nx = (xx - yy) + c.Cx, ny = ((x * 2.0f) * y) + c.Cy;
                const float nxx = nx * nx, nyy = ny * ny;
                s = nxx + nyy;
                if (s > 4.0f) {
                    escaped = true;
                    break;
                }
                x = nx;
                y = ny;
            }
            plot(p, q, escaped ? Black : juliaColour(s));
        }
    }
}

// The same into a ScalarLoopGrid-square picture.
inline void JuliaScalarLoop(Parameter c, Picture &out)
{
    JuliaScalarLoopInto(c, [&out](int p, int q, Colour colour) { out.set(p, q, colour); });
}

} // namespace juliacatalogue::bench
