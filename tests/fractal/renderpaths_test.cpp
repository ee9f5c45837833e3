#include "juliarenderer.h"
#include "memorypicturearea.h"
#include "pickingmarks.h"

#include <gtest/gtest.h>

namespace juliacatalogue {
namespace {

static_assert(FinalPictureArea<MemoryPictureArea>);
static_assert(!FinalPictureArea<PictureArea>);

// A run compiled for the final memory area and the same run through the
// PictureArea calls give the same picture, bit for bit, over a grid of press
// points across the whole catalogue (every 10th pixel, its last row and
// column included).
TEST(RenderPathsTest, FinalAreaAndInterfaceDrawTheSamePictures)
{
    MemoryPictureArea direct(220, 220, Black, Black);
    MemoryPictureArea throughInterface(220, 220, Black, Black);
    int differentPictures = 0;
    Picture previous;
    for (int y = 0; y <= 220; y += 10)
        for (int x = 0; x <= 220; x += 10) {
            const Parameter c = ParameterFromPoint(static_cast<float>(x), static_cast<float>(y), 220.0f, 220.0f);
            direct.Repaint();
            throughInterface.Repaint();
            renderJulia(direct, c, {-2.0f, 2.0f, 4});
            renderJulia(static_cast<PictureArea &>(throughInterface), c, {-2.0f, 2.0f, 4});
            ASSERT_EQ(direct.pixels().pixels, throughInterface.pixels().pixels) << x << "," << y;
            differentPictures += direct.pixels().pixels != previous.pixels;
            previous = direct.pixels();
        }
    EXPECT_GT(differentPictures, 100); // the grid does not draw one picture over and over
}

TEST(RenderPathsTest, RubberBandIsTheSameThroughBothPaths)
{
    MemoryPictureArea direct(220, 220, Black, Colour::compose(255, 255, 0),
                             Picture(220, 220, Colour::compose(9, 9, 9)));
    MemoryPictureArea throughInterface(220, 220, Black, Colour::compose(255, 255, 0),
                                       Picture(220, 220, Colour::compose(9, 9, 9)));
    drawRubberBand(direct, 100, 100, 150, 20);
    drawRubberBand(static_cast<PictureArea &>(throughInterface), 100, 100, 150, 20);
    // Both are the outline from (100, 100) to (150, 20) and nothing else.
    for (const MemoryPictureArea *area : {&direct, &throughInterface})
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 220; ++x) {
                const bool onOutline
                    = x >= 100 && x <= 150 && y >= 20 && y <= 100 && (x == 100 || x == 150 || y == 20 || y == 100);
                ASSERT_EQ(area->pixel(x, y), onOutline ? Black : Colour::compose(9, 9, 9))
                    << (area == &direct ? "direct" : "through the interface") << " at " << x << "," << y;
            }
}

} // namespace
} // namespace juliacatalogue
