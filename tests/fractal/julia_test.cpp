#include "juliapicture.h"
#include "juliarenderer.h"
#include "memorypicturearea.h"
#include "parametermapping.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace juliacatalogue::testing {
namespace {

constexpr Colour Yellow = Colour::compose(255, 255, 0);
constexpr Colour Orange = Colour::compose(255, 115, 0);

// The picture after a press at (x, y) of the 220 x 220 catalogue, or none.
struct JuliaRun {
    Picture picture;

    JuliaRun(std::optional<float> x, std::optional<float> y) : picture(juliaPictureForPress(x, y)) { }

    Colour pixel(int x, int y) const { return picture.at(x, y); }

    // Pixels that stayed: every colour of a point that stays has red >= 30.
    int stayed() const
    {
        int count = 0;
        for (const Colour &c : picture.pixels)
            count += c != Black;
        return count;
    }
};

TEST(JuliaTest, TypicalRequestDrawsTheDocumentedPicture)
{
    const JuliaRun run(88, 88); // c = -0.4 + 0.4i
    EXPECT_EQ(run.stayed(), 7587);
    EXPECT_EQ(run.pixel(110, 110), Colour::compose(97, 32, 0));
}

TEST(JuliaTest, ZeroGivesTheDiscWithTheUnitCircleOrange)
{
    const JuliaRun run(110, 110);
    EXPECT_EQ(run.stayed(), 9477);
    EXPECT_EQ(run.pixel(110, 110), Colour::compose(30, 15, 0));
    for (const auto &[x, y] : {std::pair{165, 110}, {55, 110}, {110, 55}, {110, 165}})
        EXPECT_EQ(run.pixel(x, y), Orange) << x << "," << y;
    // The disc of radius about 55: nothing stays far outside it.
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 220; ++x)
            if ((x - 110) * (x - 110) + (y - 110) * (y - 110) > 57 * 57) {
                ASSERT_EQ(run.pixel(x, y), Black) << x << "," << y;
            }
}

TEST(JuliaTest, MinusTwoKeepsExactlyTheRealAxis)
{
    const JuliaRun run(0, 110); // c = -2
    EXPECT_EQ(run.stayed(), 220);
    for (int x = 0; x < 220; ++x)
        EXPECT_NE(run.pixel(x, 110), Black) << x;
    // 0, -2, 2, 2, ...: s = 4 at every step, and only s > 4 escapes.
    EXPECT_EQ(run.pixel(110, 110), Yellow);
}

TEST(JuliaTest, OnePlusIKeepsFourPixels)
{
    const JuliaRun run(165, 55);
    EXPECT_EQ(run.stayed(), 4);
    EXPECT_EQ(run.pixel(55, 55), Colour::compose(255, 215, 0));
    EXPECT_EQ(run.pixel(165, 165), Colour::compose(255, 215, 0));
    EXPECT_EQ(run.pixel(110, 55), Orange);
    EXPECT_EQ(run.pixel(110, 165), Orange);
}

TEST(JuliaTest, BeforeAnyPressEverythingEscapes)
{
    const JuliaRun run(std::nullopt, std::nullopt); // empty point counts as (0, 0): c = -2 + 2i
    EXPECT_EQ(run.stayed(), 0);
    const JuliaRun pressedAtOrigin(0, 0);
    EXPECT_EQ(pressedAtOrigin.stayed(), 0);
}

// Where a run puts its progress mark and the segment that ends it: the
// finished pictures alone cannot tell, as row 215 is black there either way.
class ProgressRecorder final : public PictureArea {
public:
    struct Segment {
        float x1, y1, x2, y2;
        Colour colour;
    };

    float InnerWidth() const override { return 220.0f; }
    float InnerHeight() const override { return 220.0f; }
    void Repaint() override { }
    void PlotPoint(float x, float y, Colour colour) override
    {
        if (colour == Colour::compose(255, 0, 0)) {
            markRows.push_back(y);
            markColumns.push_back(x);
        }
    }
    void PlotPoint(float, float) override { }
    void DrawSegment(float x1, float y1, float x2, float y2, Colour colour) override
    {
        segments.push_back({x1, y1, x2, y2, colour});
    }
    void DrawFrame(float, float, float, float, Colour) override { }

    std::vector<float> markRows;
    std::vector<float> markColumns;
    std::vector<Segment> segments;
};

TEST(JuliaTest, ProgressMarkGrowsAlongRow215AndTurnsBlackAtTheEnd)
{
    for (const auto &[x, y] : {std::pair{110.0f, 110.0f}, {88.0f, 88.0f}, {0.0f, 110.0f}}) {
        ProgressRecorder area;
        renderJulia(area, ParameterFromPoint(x, y, 220.0f, 220.0f), {-2.0f, 2.0f, 4});
        // One red mark before each of the 221 x 221 grid points, all on row
        // 215 (five rows above the bottom edge), column by column.
        ASSERT_EQ(area.markRows.size(), 221u * 221u) << x << "," << y;
        for (std::size_t i = 0; i < area.markRows.size(); ++i) {
            ASSERT_EQ(area.markRows[i], 215.0f) << "mark " << i;
            ASSERT_EQ(area.markColumns[i], static_cast<float>(i / 221)) << "mark " << i;
        }
        // Then the row turns black across the whole width, once.
        ASSERT_EQ(area.segments.size(), 1u);
        const ProgressRecorder::Segment &s = area.segments.front();
        EXPECT_EQ(s.x1, 0.0f);
        EXPECT_EQ(s.y1, 215.0f);
        EXPECT_EQ(s.x2, 220.0f);
        EXPECT_EQ(s.y2, 215.0f);
        EXPECT_EQ(s.colour, Black);
    }
}

// Over the 220 x 220 plane no press reaches row 215 (the deepest row that
// any press of the catalogue colours is 176), so a black row 215 there says
// nothing of the closing line. On an area twice as wide the plane's scale
// halves and row 215, still 5 rows above the bottom, runs through the middle
// of the set. The same run on a taller area, whose progress row lies lower,
// shows what rows 0 to 219 hold without the closing line.
TEST(JuliaTest, ClosingLineBlackensTheProgressRowWhereTheSetReachesIt)
{
    const Parameter c = ParameterFromPoint(88, 88, 220, 220);
    MemoryPictureArea run(440, 220, Black, Black);
    MemoryPictureArea taller(440, 240, Black, Black);
    renderJulia(run, c, {-2.0f, 2.0f, 4});
    renderJulia(taller, c, {-2.0f, 2.0f, 4});

    int reached = 0;
    for (int x = 0; x < 440; ++x)
        reached += taller.pixels().at(x, 215) != Black;
    ASSERT_GT(reached, 100);
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 440; ++x)
            ASSERT_EQ(run.pixels().at(x, y), y == 215 ? Black : taller.pixels().at(x, y)) << x << "," << y;
}

TEST(JuliaTest, ColourOfAPointThatStaysFollowsItsFinalModulus)
{
    const std::vector<std::pair<float, Colour>> table = {
        {0.0f, Colour::compose(30, 15, 0)},
        {0.25f, Colour::compose(130, 40, 0)},
        {0.5f, Colour::compose(230, 65, 0)},
        {0.75f, Colour::compose(255, 90, 0)},
        {1.0f, Colour::compose(255, 115, 0)},
        {2.0f, Colour::compose(255, 215, 0)},
        {4.0f, Colour::compose(255, 255, 0)},
        // The single 0.4 is 0.40000001, but s * 100 rounds to single: v = 40.
        {0.4f, Colour::compose(190, 55, 0)},
        // v = 0.125 (rounded to single): red 30.5 ties to even 30.
        {0.00125f, Colour::compose(30, 15, 0)},
        // v = 0.5: green 15.5 ties to even 16.
        {0.005f, Colour::compose(32, 16, 0)},
    };
    for (const auto &[s, colour] : table)
        EXPECT_EQ(juliaColour(s), colour) << s;
}

// Records every call a run makes on the drawn area.
class RecordingArea : public PictureArea {
public:
    struct Plot {
        float x, y;
        std::optional<Colour> colour;
    };
    struct Segment {
        float x1, y1, x2, y2;
        Colour colour;
    };
    struct Restore { };
    struct Progress { };
    struct Complete { };
    using Call = std::variant<Restore, Plot, Segment, Progress, Complete>;

    std::vector<Call> calls;
    mutable int sizeReads = 0;

    float InnerWidth() const override { return ++sizeReads, 220.0f; }
    float InnerHeight() const override { return ++sizeReads, 220.0f; }
    void Repaint() override { calls.emplace_back(Restore{}); }
    void PlotPoint(float x, float y, Colour c) override { calls.emplace_back(Plot{x, y, c}); }
    void PlotPoint(float x, float y) override { calls.emplace_back(Plot{x, y, std::nullopt}); }
    void DrawSegment(float x1, float y1, float x2, float y2, Colour c) override
    {
        calls.emplace_back(Segment{x1, y1, x2, y2, c});
    }
    void DrawFrame(float, float, float, float, Colour) override { ADD_FAILURE() << "no frame in a run"; }
    void showProgress() override { calls.emplace_back(Progress{}); }
    void showComplete() override { calls.emplace_back(Complete{}); }
};

TEST(JuliaTest, RunMakesItsCallsInTheirOrder)
{
    RecordingArea pic2;
    renderJulia(pic2, ParameterFromPoint(88, 88, 220, 220), {-2.0f, 2.0f, 4});

    // Per column 221 pairs of mark and pixel and one progress call, then the
    // closing black row and the word that the picture is complete. The area
    // is not restored: that is the window's step, before c is computed.
    const auto &calls = pic2.calls;
    ASSERT_EQ(calls.size(), 221u * (2u * 221u + 1u) + 2u);
    std::size_t i = 0;
    for (int p = 0; p <= 220; ++p) {
        for (int q = 0; q <= 220; ++q) {
            const auto *mark = std::get_if<RecordingArea::Plot>(&calls[i++]);
            ASSERT_NE(mark, nullptr);
            EXPECT_EQ(mark->x, float(p));
            EXPECT_EQ(mark->y, 215.0f);
            EXPECT_EQ(mark->colour, Colour::compose(255, 0, 0));
            const auto *pixel = std::get_if<RecordingArea::Plot>(&calls[i++]);
            ASSERT_NE(pixel, nullptr);
            ASSERT_EQ(pixel->x, float(p));
            ASSERT_EQ(pixel->y, float(q));
            ASSERT_TRUE(pixel->colour.has_value());
        }
        EXPECT_TRUE(std::holds_alternative<RecordingArea::Progress>(calls[i++])) << p;
    }
    const auto *segment = std::get_if<RecordingArea::Segment>(&calls[i++]);
    ASSERT_NE(segment, nullptr);
    EXPECT_EQ(segment->x1, 0.0f);
    EXPECT_EQ(segment->y1, 215.0f);
    EXPECT_EQ(segment->x2, 220.0f);
    EXPECT_EQ(segment->y2, 215.0f);
    EXPECT_EQ(segment->colour, Black);
    EXPECT_TRUE(std::holds_alternative<RecordingArea::Complete>(calls[i++]));
    // Sizes are read at each use, not held: at least per grid point.
    EXPECT_GE(pic2.sizeReads, 2 * 221 * 221);
}

} // namespace
} // namespace juliacatalogue::testing
