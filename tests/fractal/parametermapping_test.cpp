#include "parametermapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace juliacatalogue {
namespace {

struct MappingCase {
    float x, y;
    float cx, cy; // exact single results
};

// Catalogue of 220 x 220.
const std::vector<MappingCase> MappingCases = {
    {0, 0, -2.0f, 2.0f},
    {165, 55, 1.0f, 1.0f},
    {55, 165, -1.0f, -1.0f},
    {100, 100, -0.181818187f, 0.181818187f},
    {219, 219, 1.9818182f, -1.9818182f},
    {1, 1, -1.9818182f, 1.9818182f},
    {88, 88, -0.4f, 0.4f},
};

TEST(ParameterMappingTest, PointsMapToTheSinglesOfTheTable)
{
    for (const auto &c : MappingCases) {
        const Parameter p = ParameterFromPoint(c.x, c.y, 220.0f, 220.0f);
        EXPECT_EQ(p.Cx, c.cx) << "(" << c.x << ", " << c.y << ")";
        EXPECT_EQ(p.Cy, c.cy) << "(" << c.x << ", " << c.y << ")";
    }
}

TEST(ParameterMappingTest, EachStepRoundsToSingle)
{
    // Only the divisions round for whole pixels: Cx is the single nearest to
    // (4x - 440) / 220, which a double computation would differ from.
    for (int x = 0; x < 220; ++x) {
        const Parameter p = ParameterFromPoint(static_cast<float>(x), static_cast<float>(x), 220, 220);
        EXPECT_EQ(p.Cx, static_cast<float>((4.0 * x - 440.0) / 220.0)) << x;
        EXPECT_EQ(p.Cy, static_cast<float>((440.0 - 4.0 * x) / 220.0)) << x;
    }
    // The centre column is exactly zero; the centre row a zero with a sign.
    EXPECT_EQ(ParameterFromPoint(110, 0, 220, 220).Cx, 0.0f);
    const float centreRow = ParameterFromPoint(0, 110, 220, 220).Cy;
    EXPECT_EQ(centreRow, 0.0f);
    EXPECT_TRUE(std::signbit(centreRow));
    // Sizes other than 220 are read, not assumed.
    EXPECT_EQ(ParameterFromPoint(50, 25, 100, 50).Cx, 0.0f);
    EXPECT_EQ(ParameterFromPoint(50, 25, 100, 50).Cy, 0.0f);
    EXPECT_EQ(ParameterFromPoint(100, 50, 100, 50).Cx, 2.0f);
    EXPECT_EQ(ParameterFromPoint(100, 50, 100, 50).Cy, -2.0f);
}

} // namespace
} // namespace juliacatalogue
