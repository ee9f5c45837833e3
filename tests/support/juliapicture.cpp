#include "juliapicture.h"

#include "juliarenderer.h"
#include "memorypicturearea.h"
#include "parametermapping.h"

namespace juliacatalogue::testing {

Picture juliaPictureForPress(std::optional<float> x, std::optional<float> y)
{
    MemoryPictureArea picture(PictureSize, PictureSize, Black, Black);
    // An empty press coordinate counts as 0.
    const float size = static_cast<float>(PictureSize);
    const Parameter c = ParameterFromPoint(x.value_or(0.0f), y.value_or(0.0f), size, size);
    RenderJulia(picture, c, {-2.0f, 2.0f, 4});
    return picture.pixels();
}

} // namespace juliacatalogue::testing
