/*
 * Checks the rubber band and the drag square by the calls they make on a picture area, not by
 * pixels. Each test case hands a fresh recorder to a draw function and reads its log back in call
 * order. The single restore must come first, since a restore after a frame would wipe that frame
 * out.
 */
#include "pickingmarks.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace juliacatalogue {
namespace {

// Keeps the order of restores and frames a mark is made of.
class FrameRecorder : public PictureArea {
public:
    struct Call {
        // True for a restore, whose corners and colour are only filler; false for a frame, which
        // keeps both as passed.
        bool restore;
        std::array<float, 4> corners;
        Colour colour;
    };
    std::vector<Call> calls;

    float InnerWidth() const override { return 220.0f; }
    float InnerHeight() const override { return 220.0f; }
    void Repaint() override { calls.push_back({true, {}, Black}); }
    void PlotPoint(float, float, Colour) override { ADD_FAILURE() << "no pixel in a mark"; }
    void PlotPoint(float, float) override { ADD_FAILURE() << "no pixel in a mark"; }
    void DrawSegment(float, float, float, float, Colour) override { ADD_FAILURE() << "no segment in a mark"; }
    void DrawFrame(float x1, float y1, float x2, float y2, Colour colour) override
    {
        calls.push_back({false, {x1, y1, x2, y2}, colour});
    }
};

TEST(PickingMarksTest, RubberBandRestoresOnceThenDrawsItsFrameFiveHundredTimes)
{
    FrameRecorder area;
    drawRubberBand(area, 100, 100, 150, 120);
    ASSERT_EQ(area.calls.size(), 501u);
    EXPECT_TRUE(area.calls.front().restore);
    for (std::size_t i = 1; i < area.calls.size(); ++i) {
        ASSERT_FALSE(area.calls[i].restore) << i;
        ASSERT_EQ(area.calls[i].corners, (std::array<float, 4>{100, 100, 150, 120})) << i;
        ASSERT_EQ(area.calls[i].colour, Black) << i;
    }
}

TEST(PickingMarksTest, DragSquareTakesTheHorizontalDistanceAsSide)
{
    struct Case {
        float downX, downY, upX, upY;
        std::array<float, 4> corners;
    };
    // The second corner takes its x from the release and its y from the press, plus or minus the
    // width. From (100, 100) to (60, 40) the width is 40 and the release lies above, so y is 100 -
    // 40 = 60; the vertical distance of 60 decides only the direction.
    const Case cases[] = {
        {100, 100, 150, 120, {100, 100, 150, 150}}, // below: downwards
        {100, 100, 60, 40, {100, 100, 60, 60}}, // above: upwards
        {100, 100, 130, 100, {100, 100, 130, 130}}, // level: downwards
        {100, 100, 100, 100, {100, 100, 100, 100}}, // a click: side 0
        {0, 0, 30, 40, {0, 0, 30, 30}}, // from the empty point
        {200, 200, -30000, -30000, {200, 200, -30000, 200 - 30200}},
    };
    for (const Case &c : cases) {
        FrameRecorder area;
        drawDragSquare(area, c.downX, c.downY, c.upX, c.upY);
        ASSERT_EQ(area.calls.size(), 2u);
        EXPECT_TRUE(area.calls[0].restore);
        EXPECT_EQ(area.calls[1].corners, c.corners) << c.upX << "," << c.upY;
        EXPECT_EQ(area.calls[1].colour, Black);
    }
}

} // namespace
} // namespace juliacatalogue
