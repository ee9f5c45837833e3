#include "catalogue.h"
#include "juliarenderer.h"
#include "juliascalarloop.h"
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
// that the picture-area calls add to. A test checks that it draws the same
// picture as the renderer.
void BM_JuliaScalarLoop(benchmark::State &state)
{
    Picture out(bench::ScalarLoopGrid, bench::ScalarLoopGrid, Black);
    const Parameter c = ParameterFromPoint(88.0f, 88.0f, 220.0f, 220.0f);
    for (auto _ : state) {
        bench::JuliaScalarLoop(c, out);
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
