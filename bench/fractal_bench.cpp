#include "catalogue.h"
#include "juliarenderer.h"
#include "memorypicturearea.h"

#include <benchmark/benchmark.h>

#include <string>

namespace juliacatalogue {
namespace {

// One whole run of the typical request: press at (88, 88), c = -0.4 + 0.4i.
void BM_JuliaRun(benchmark::State &state)
{
    MemoryPictureArea pic2(220, 220, Black, Black);
    for (auto _ : state) {
        pic2.restoreBare();
        RenderJulia(pic2, ParameterFromPoint(88.0f, 88.0f, 220.0f, 220.0f), {-2.0f, 2.0f, 4});
        benchmark::DoNotOptimize(pic2.pixels().pixels.data());
    }
}
BENCHMARK(BM_JuliaRun)->Unit(benchmark::kMicrosecond);

// The same grid and arithmetic as one straight loop into a buffer: the floor
// that the picture-area calls add to.
void BM_JuliaScalarLoop(benchmark::State &state)
{
    Picture out(221, 221, Black);
    const float cx = -0.4f, cy = 0.4f, W = 220.0f;
    for (auto _ : state) {
        for (int p = 0; p <= 220; ++p) {
            for (int q = 0; q <= 220; ++q) {
                float x = -2.0f + static_cast<float>(4 * p) / W;
                float y = 2.0f - static_cast<float>(4 * q) / W;
                float s = 0.0f;
                bool escaped = false;
                for (int n = 1; n <= 20; ++n) {
                    const float xx = x * x, yy = y * y;
                    const float nx = (xx - yy) + cx, ny = ((x * 2.0f) * y) + cy;
                    const float nxx = nx * nx, nyy = ny * ny;
                    s = nxx + nyy;
                    if (s > 4.0f) {
                        escaped = true;
                        break;
                    }
                    x = nx;
                    y = ny;
                }
                out.set(p, q, escaped ? Black : JuliaColour(s));
            }
        }
        benchmark::DoNotOptimize(out.pixels.data());
    }
}
BENCHMARK(BM_JuliaScalarLoop)->Unit(benchmark::kMicrosecond);

void BM_BuildCataloguePicture(benchmark::State &state)
{
    for (auto _ : state) {
        CataloguePicture picture = BuildCataloguePicture();
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(BM_BuildCataloguePicture)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace juliacatalogue

BENCHMARK_MAIN();
