#include "catalogue.h"
#include "juliarenderer.h"
#include "juliascalarloop.h"
#include "memorypicturearea.h"
#include "pickingmarks.h"

#include <benchmark/benchmark.h>

#include <string>

namespace juliacatalogue {
namespace {

// One whole run of the typical request: press at (88, 88), c = -0.4 + 0.4i.
void BM_JuliaRun(benchmark::State &state)
{
    MemoryPictureArea pic2(220, 220, Black, Black);
    for (auto _ : state) {
        pic2.Repaint();
        renderJulia(pic2, ParameterFromPoint(88.0f, 88.0f, 220.0f, 220.0f), {-2.0f, 2.0f, 4});
        benchmark::DoNotOptimize(pic2.pixels().pixels.data());
    }
}
BENCHMARK(BM_JuliaRun)->Unit(benchmark::kMicrosecond);

// The same run through the PictureArea calls, as any area type that is not
// final is drawn.
void BM_JuliaRunThroughInterface(benchmark::State &state)
{
    MemoryPictureArea pic2(220, 220, Black, Black);
    PictureArea &area = pic2;
    for (auto _ : state) {
        area.Repaint();
        renderJulia(area, ParameterFromPoint(88.0f, 88.0f, 220.0f, 220.0f), {-2.0f, 2.0f, 4});
        benchmark::DoNotOptimize(pic2.pixels().pixels.data());
    }
}
BENCHMARK(BM_JuliaRunThroughInterface)->Unit(benchmark::kMicrosecond);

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

// One rubber-band move in memory: the catalogue restored and 500 frames of
// about 95 pixels a side.
void BM_RubberBandInMemory(benchmark::State &state)
{
    MemoryPictureArea pic1(CatalogueSize, CatalogueSize, Black, Black, BuildCataloguePicture());
    int move = 0;
    for (auto _ : state) {
        drawRubberBand(pic1, 30.0f, 30.0f, static_cast<float>(40 + (move * 37) % 170),
                       static_cast<float>(40 + (move * 53) % 170));
        benchmark::DoNotOptimize(pic1.pixels().pixels.data());
        ++move;
    }
}
BENCHMARK(BM_RubberBandInMemory)->Unit(benchmark::kMicrosecond);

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
