#include "catalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace juliacatalogue {
namespace {

class CatalogueTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_picture = new CataloguePicture(BuildCataloguePicture()); }
    static void TearDownTestSuite()
    {
        delete s_picture;
        s_picture = nullptr;
    }
    static const CataloguePicture &picture() { return *s_picture; }

private:
    static inline CataloguePicture *s_picture = nullptr;
};

TEST_F(CatalogueTest, ColourCountsPinTheContentDown)
{
    ASSERT_EQ(picture().width, 220);
    ASSERT_EQ(picture().height, 220);
    std::map<int, int> reds;
    int black = 0;
    for (const Colour &c : picture().pixels) {
        ASSERT_EQ(c.green(), 0);
        ASSERT_EQ(c.blue(), 0);
        if (c == Black)
            ++black;
        else
            ++reds[c.red()];
    }
    EXPECT_EQ(black, 5268);
    EXPECT_EQ(reds[255], 11819);
    EXPECT_EQ(reds[82], 765);
    EXPECT_EQ(reds[84], 1173);
    EXPECT_EQ(reds[254], 121);
    // Only black and the even reds 82..254, and 255: at most 89 colours.
    for (const auto &[red, count] : reds) {
        EXPECT_TRUE(red == 255 || (red >= 82 && red <= 254 && red % 2 == 0)) << red;
        if (red != 255 && red != 84) {
            EXPECT_LE(count, 1173) << "red " << red << " is more frequent than 84";
        }
    }
    EXPECT_LE(reds.size() + 1, 89u);
}

TEST_F(CatalogueTest, NamedPixels)
{
    struct Named {
        int x, y, red; // red 0: black
    };
    const std::vector<Named> named = {
        {0, 0, 162},
        {219, 0, 160},
        {0, 219, 160},
        {219, 219, 160},
        {0, 110, 82},
        {110, 0, 82},
        {165, 110, 82},
        {165, 55, 202},
        {219, 110, 255},
        {110, 110, 0},
        {55, 110, 0},
        {1, 110, 0},
        {124, 110, 0},
        {83, 75, 204},
        {83, 145, 204},
        {39, 133, 112},
        {39, 87, 114},
        // On the circle |c| = 2 they escape at step 1 with m = 4: the test is m >= 4.
        {22, 44, 82},
        {44, 22, 82},
        {176, 22, 82},
        {198, 44, 82},
        {22, 176, 82},
        {44, 198, 82},
        {176, 198, 82},
        {198, 176, 82},
    };
    // The whole picture and the colour of one pixel agree on each.
    for (const auto &n : named) {
        EXPECT_EQ(picture().at(n.x, n.y), Colour::compose(n.red, 0, 0)) << n.x << "," << n.y;
        EXPECT_EQ(CatalogueColour(n.x, n.y), Colour::compose(n.red, 0, 0)) << n.x << "," << n.y;
    }
}

// The whole picture iterates four orbits side by side and retires each as it
// leaves; the colour of one pixel follows its orbit alone. Every pixel agrees,
// at the edges of the blocks of four and where neighbours leave at different
// steps.
TEST_F(CatalogueTest, PictureIsTheColourOfEachPixelOnItsOwn)
{
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 220; ++x)
            ASSERT_EQ(picture().at(x, y), CatalogueColour(x, y)) << x << "," << y;
}

TEST_F(CatalogueTest, SymmetricAboutTheRealAxisButForOnePair)
{
    for (int y = 1; y < 220; ++y) {
        for (int x = 0; x < 220; ++x) {
            const bool exception = x == 39 && (y == 87 || y == 133);
            if (exception)
                EXPECT_NE(picture().at(x, y), picture().at(x, 220 - y));
            else
                ASSERT_EQ(picture().at(x, y), picture().at(x, 220 - y)) << x << "," << y;
        }
    }
}

} // namespace
} // namespace juliacatalogue
