/*
 * Pins down how float coordinates become pixels in memory: rounding to the nearest pixel, clipping
 * to the region, and dropping what has no usable position. Most drawing tests draw in one reserved
 * colour, collect the pixels that carry it and compare them with an expected set. A restore
 * between steps clears the drawing, so one area can serve several cases. The last test calls the
 * raster functions directly with a counting callback, to bound the work they do.
 */
#include "memorypicturearea.h"
#include "raster.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace juliacatalogue {
namespace {

constexpr Colour Back = Colour::compose(10, 20, 30);
constexpr Colour Fore = Colour::compose(255, 255, 0);
// Must differ from the background, the fore colour and every stored picture used here, or inked()
// would report pixels nobody drew.
constexpr Colour Ink = Colour::compose(1, 2, 3);
constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

using PixelSet = std::set<std::pair<int, int>>;

// Scans the whole region for the exact colour. A set makes the comparison independent of drawing
// order, and a pixel drawn twice, such as a frame's corner, counts once.
PixelSet inked(const MemoryPictureArea &area)
{
    PixelSet found;
    for (int y = 0; y < area.pixels().height; ++y)
        for (int x = 0; x < area.pixels().width; ++x)
            if (area.pixel(x, y) == Ink)
                found.insert({x, y});
    return found;
}

TEST(ColourTest, ComposeClampsEachComponentAbove255)
{
    EXPECT_EQ(Colour::compose(256, 0, 0), Colour::compose(255, 0, 0));
    EXPECT_EQ(Colour::compose(1630, 415, 0), Colour::compose(255, 255, 0));
    const Colour c = Colour::compose(97, 32, 0);
    EXPECT_EQ(c.red(), 97);
    EXPECT_EQ(c.green(), 32);
    EXPECT_EQ(c.blue(), 0);
}

TEST(MemoryPictureAreaTest, RepaintShowsStoredPictureOverBackgroundAndDropsDrawing)
{
    Picture stored(3, 2, Colour::compose(200, 0, 0));
    stored.set(2, 1, Colour::compose(0, 200, 0));
    // The stored picture is smaller than the area, so background stays visible to its right, at
    // (3, 0), and below it, at (0, 2).
    MemoryPictureArea area(4, 4, Back, Fore, stored);
    EXPECT_EQ(area.InnerWidth(), 4.0f);
    EXPECT_EQ(area.InnerHeight(), 4.0f);
    EXPECT_EQ(area.pixel(0, 0), Colour::compose(200, 0, 0));
    EXPECT_EQ(area.pixel(2, 1), Colour::compose(0, 200, 0));
    EXPECT_EQ(area.pixel(3, 0), Back);
    EXPECT_EQ(area.pixel(0, 2), Back);

    // One point lands on the stored picture and one on bare background, so the restore is checked
    // over both.
    area.PlotPoint(0, 0, Ink);
    area.PlotPoint(3, 3, Ink);
    area.Repaint();
    EXPECT_TRUE(inked(area).empty());
    EXPECT_EQ(area.pixel(0, 0), Colour::compose(200, 0, 0));
    EXPECT_EQ(area.pixel(3, 3), Back);
}

TEST(MemoryPictureAreaTest, PlotPointWithoutColourUsesForeColour)
{
    MemoryPictureArea area(5, 5, Back, Fore);
    area.PlotPoint(2, 3);
    EXPECT_EQ(area.pixel(2, 3), Fore);
    area.PlotPoint(2, 3, Ink);
    EXPECT_EQ(area.pixel(2, 3), Ink);
}

TEST(MemoryPictureAreaTest, PointsOutsideTheRegionAreDroppedWhateverTheirValue)
{
    // Rounding decides the near misses: -0.6 goes to -1 and 219.5 to 220, each one pixel outside.
    // For the huge, infinite and NaN values the range has to be settled before any conversion to
    // int, which C++ leaves undefined for them.
    const std::vector<std::pair<float, float>> outside = {
        {-1, 0},
        {0, -1},
        {220, 0},
        {0, 220},
        {220, 220},
        {-0.6f, 5},
        {219.5f, 5},
        {1e30f, 5},
        {-1e30f, 5},
        {5, 1e30f},
        {Inf, 5},
        {-Inf, 5},
        {5, Inf},
        {NaN, 5},
        {5, NaN},
        {NaN, NaN},
        {std::numeric_limits<float>::max(), 0},
        {std::numeric_limits<float>::lowest(), 0},
    };
    MemoryPictureArea area(220, 220, Back, Fore);
    for (const auto &[x, y] : outside) {
        area.PlotPoint(x, y, Ink);
        EXPECT_TRUE(inked(area).empty()) << "(" << x << ", " << y << ")";
    }
    area.PlotPoint(219, 219, Ink);
    area.PlotPoint(0, 0, Ink);
    area.PlotPoint(3.4f, 7.6f, Ink); // nearest pixel (3, 8)
    EXPECT_EQ(inked(area), (PixelSet{{219, 219}, {0, 0}, {3, 8}}));
}

TEST(MemoryPictureAreaTest, FrameIsTheOutlineWhateverTheCornerOrder)
{
    const PixelSet expected = [] {
        PixelSet s;
        for (int x = 2; x <= 5; ++x) {
            s.insert({x, 1});
            s.insert({x, 4});
        }
        for (int y = 1; y <= 4; ++y) {
            s.insert({2, y});
            s.insert({5, y});
        }
        return s;
    }();
    // The same two opposite corners, then the other diagonal's pair, each from either end.
    const std::vector<std::array<float, 4>> orders = {{2, 1, 5, 4}, {5, 4, 2, 1}, {2, 4, 5, 1}, {5, 1, 2, 4}};
    for (const auto &c : orders) {
        MemoryPictureArea area(10, 10, Back, Fore);
        area.DrawFrame(c[0], c[1], c[2], c[3], Ink);
        EXPECT_EQ(inked(area), expected) << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
    }
}

TEST(MemoryPictureAreaTest, DegenerateFramesAreAPixelOrALine)
{
    MemoryPictureArea area(10, 10, Back, Fore);
    area.DrawFrame(3, 3, 3, 3, Ink);
    EXPECT_EQ(inked(area), (PixelSet{{3, 3}}));

    area.Repaint();
    area.DrawFrame(1, 6, 3, 6, Ink);
    EXPECT_EQ(inked(area), (PixelSet{{1, 6}, {2, 6}, {3, 6}}));

    area.Repaint();
    area.DrawFrame(7, 2, 7, 4, Ink);
    EXPECT_EQ(inked(area), (PixelSet{{7, 2}, {7, 3}, {7, 4}}));
}

TEST(MemoryPictureAreaTest, FramesPartlyOrWhollyOutsideShowOnlyWhatIsInside)
{
    MemoryPictureArea area(10, 10, Back, Fore);
    // Only the left column and top row lie inside.
    area.DrawFrame(0, 0, 1e30f, Inf, Ink);
    PixelSet expected;
    for (int i = 0; i < 10; ++i) {
        expected.insert({i, 0});
        expected.insert({0, i});
    }
    EXPECT_EQ(inked(area), expected);

    area.Repaint();
    area.DrawFrame(-1e30f, -1e30f, 1e30f, 1e30f, Ink); // encloses the region
    area.DrawFrame(-5, -5, -1, -1, Ink);
    // The right edge at x = 5 would cross the region, yet one NaN coordinate drops the whole
    // frame.
    area.DrawFrame(NaN, 0, 5, 5, Ink);
    area.DrawFrame(-Inf, -Inf, Inf, Inf, Ink);
    EXPECT_TRUE(inked(area).empty());

    area.DrawFrame(-3, 8, 4, 12, Ink); // only the top edge's inside part
    // The left edge at x = -3 and the bottom edge at y = 12 are clipped away; the right edge at x
    // = 4 still adds (4, 9) below the top edge.
    EXPECT_EQ(inked(area), (PixelSet{{0, 8}, {1, 8}, {2, 8}, {3, 8}, {4, 8}, {4, 9}}));
}

TEST(MemoryPictureAreaTest, SegmentsIncludeBothEndsAndClipToTheRegion)
{
    MemoryPictureArea area(220, 220, Back, Fore);
    area.DrawSegment(0, 215, 220, 215, Ink); // ends one past the last column
    PixelSet row;
    for (int x = 0; x < 220; ++x)
        row.insert({x, 215});
    EXPECT_EQ(inked(area), row);

    area.Repaint();
    area.DrawSegment(-1e30f, 215, 1e30f, 215, Ink);
    EXPECT_EQ(inked(area), row);

    area.Repaint();
    area.DrawSegment(219, 219, 0, 0, Ink);
    PixelSet diagonal;
    for (int i = 0; i < 220; ++i)
        diagonal.insert({i, i});
    EXPECT_EQ(inked(area), diagonal);

    area.Repaint();
    area.DrawSegment(0, 0, 4, 2, Ink);
    // At x = 1 the line is at y = 0.5 and at x = 3 at 1.5, giving rows 1 and 2; ties to even would
    // put the first in row 0.
    EXPECT_EQ(inked(area), (PixelSet{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}})); // halves round up

    area.Repaint();
    area.DrawSegment(NaN, 1, 5, 5, Ink);
    // An infinite end drops the whole segment, even its start inside the region, whereas a frame
    // with an infinite corner keeps its visible edges.
    area.DrawSegment(0, 0, Inf, Inf, Ink);
    area.DrawSegment(-10, -10, -1, -5, Ink);
    EXPECT_TRUE(inked(area).empty());
}

TEST(RasterTest, HugeSegmentsAndFramesCostNoMoreThanTheRegion)
{
    int plotted = 0;
    const auto count = [&](int x, int y) {
        ++plotted;
        EXPECT_TRUE(x >= 0 && x < 220 && y >= 0 && y < 220);
    };
    // Doubles, so 1e300 goes beyond what a float coordinate can hold.
    const std::vector<std::array<double, 4>> cases = {{-1e30, -1e30, 1e30, 1e30},
                                                      {-1e30, 3e29, 1e30, -7e29},
                                                      {0, 0, 1e300, 3},
                                                      {-3e38, 110, 3e38, 111},
                                                      {110, -1e30, 111, 1e30}};
    for (const auto &c : cases) {
        plotted = 0;
        raster::segment(c[0], c[1], c[2], c[3], 220, 220, count);
        // One pixel per column or row makes 220, and the bound leaves one to spare; stepping along
        // the unclipped length of about 1e30 would practically never finish.
        EXPECT_LE(plotted, 221) << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
        plotted = 0;
        raster::frame(c[0], c[1], c[2], c[3], 220, 220, count);
        // Four edges of at most 220 pixels each, which leaves room for corners plotted twice.
        EXPECT_LE(plotted, 4 * 220) << c[0] << "," << c[1] << " " << c[2] << "," << c[3];
    }
}

} // namespace
} // namespace juliacatalogue
