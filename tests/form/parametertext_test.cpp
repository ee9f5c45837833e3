#include "parametermapping.h"
#include "parametertext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace juliacatalogue {
namespace {

struct LabelCase {
    float x, y; // a press on the catalogue
    std::string cxText, cyField;
};

// Catalogue of 220 x 220, a point as decimal separator.
const std::vector<LabelCase> LabelCases = {
    {0, 0, "-2.000000", "2.000000 "},     {165, 55, "1.000000", "1.000000 "},  {55, 165, "-1.000000", "-1.000000"},
    {100, 100, "-0.181818", "0.181818 "}, {219, 219, "1.981818", "-1.981818"}, {1, 1, "-1.981818", "1.981818 "},
    {88, 88, "-0.400000", "0.400000 "},
};

TEST(ParameterTextTest, LabelTextHasBothValuesOnTheirLines)
{
    for (const auto &c : LabelCases) {
        const Parameter p = ParameterFromPoint(c.x, c.y, 220.0f, 220.0f);
        EXPECT_EQ(ParameterText(p.Cx, p.Cy), "Cx= " + c.cxText + "\r\rCy= " + c.cyField)
            << "(" << c.x << ", " << c.y << ")";
    }
    const std::string full = ParameterText(1.0f, 1.0f);
    EXPECT_EQ(full, "Cx= 1.000000\r\rCy= 1.000000 ");
    EXPECT_EQ(full.size(), 27u);
}

TEST(ParameterTextTest, LocaleSeparatorReplacesThePoint)
{
    EXPECT_EQ(ParameterText(1.0f, 1.0f, ","), "Cx= 1,000000\r\rCy= 1,000000 ");
    EXPECT_EQ(ParameterText(-1.0f, -1.0f, ","), "Cx= -1,000000\r\rCy= -1,000000");
    // A separator of more than one byte still leaves a field of 9 characters.
    const std::string arabic = "\u066B";
    EXPECT_EQ(ParameterText(0.5f, 0.25f, arabic), "Cx= 0" + arabic + "500000\r\rCy= 0" + arabic + "250000 ");
    EXPECT_EQ(ParameterText(0.5f, -0.25f, arabic), "Cx= 0" + arabic + "500000\r\rCy= -0" + arabic + "250000");
}

TEST(ParameterTextTest, ZeroShowsNoSignAndTheFieldCutsLongValues)
{
    const Parameter centre = ParameterFromPoint(110, 110, 220, 220);
    EXPECT_EQ(ParameterText(centre.Cx, centre.Cy), "Cx= 0.000000\r\rCy= 0.000000 ");
    EXPECT_EQ(ParameterText(-0.0f, -0.0f), "Cx= 0.000000\r\rCy= 0.000000 ");
    // Cy below -10 would not fit the field: it is cut after the ninth character.
    EXPECT_EQ(ParameterText(-12.5f, -12.5f), "Cx= -12.500000\r\rCy= -12.50000");
    EXPECT_EQ(ParameterText(123.0f, 123.0f), "Cx= 123.000000\r\rCy= 123.00000");
}

TEST(ParameterTextTest, SixDecimalsRoundTheExactValue)
{
    // 0.181818187 as a single is 0.18181818723678589: six places give 0.181818.
    EXPECT_EQ(ParameterText(0.181818187f, 0.0f).substr(0, 12), "Cx= 0.181818");
    // The single nearest to 2.5e-6 lies just below it (2.4999999e-6), the one
    // nearest to 1.5e-6 just above: the text follows the binary value.
    EXPECT_EQ(ParameterText(2.5e-6f, 0.0f).substr(0, 12), "Cx= 0.000002");
    EXPECT_EQ(ParameterText(1.5e-6f, 0.0f).substr(0, 12), "Cx= 0.000002");
    EXPECT_EQ(ParameterText(0.0f, 2.5e-6f).substr(18), "0.000002 ");
    EXPECT_EQ(ParameterText(1.9999999f, 1.9999999f), "Cx= 2.000000\r\rCy= 2.000000 ");
}

} // namespace
} // namespace juliacatalogue
