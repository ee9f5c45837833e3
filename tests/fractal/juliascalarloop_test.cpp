// The benchmark's bare loop is the floor the renderer's cost is measured
// against; the comparison is honest only while both compute the same picture.
#include "juliapicture.h"
#include "juliascalarloop.h"

#include <gtest/gtest.h>

namespace juliacatalogue::testing {
namespace {

TEST(JuliaScalarLoopTest, ComputesThePictureTheRendererDraws)
{
    constexpr int ProgressRow = 215; // black in every drawing, with no counterpart in the loop
    for (const auto &[x, y] : {std::pair{88.0f, 88.0f},
                               {110.0f, 110.0f},
                               {0.0f, 110.0f},
                               {165.0f, 55.0f},
                               {100.0f, 100.0f},
                               {40.0f, 90.0f}}) {
        const Picture drawn = juliaPictureForPress(x, y);
        Picture loop(bench::ScalarLoopGrid, bench::ScalarLoopGrid, Black);
        bench::JuliaScalarLoop(ParameterFromPoint(x, y, 220.0f, 220.0f), loop);
        int stayed = 0;
        for (int q = 0; q < PictureSize; ++q)
            for (int p = 0; p < PictureSize; ++p) {
                if (q == ProgressRow)
                    continue;
                ASSERT_EQ(loop.at(p, q), drawn.at(p, q)) << "press " << x << "," << y << ", pixel " << p << "," << q;
                stayed += drawn.at(p, q) != Black;
            }
        EXPECT_GT(stayed, 0) << "press " << x << "," << y << " keeps no pixel to compare";
    }
}

} // namespace
} // namespace juliacatalogue::testing
