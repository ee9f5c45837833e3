#include "parametermapping.h"

namespace juliacatalogue {

Parameter ParameterFromPoint(float x, float y, float W, float H)
{
    // Separate statements: each step rounds to single before the next.
    const float a = x * 2.0f;
    const float b = (-W) + a;
    const float d = b * 2.0f;
    const float cx = d / W;
    const float a2 = y * 2.0f;
    const float b2 = (-H) + a2;
    const float d2 = b2 * -2.0f;
    const float cy = d2 / H;
    return {cx, cy};
}

} // namespace juliacatalogue
