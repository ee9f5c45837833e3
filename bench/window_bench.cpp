// The window's own drawing on its on-screen areas, in process on whatever
// platform the bench runs on (Qt's offscreen one unless the environment names
// another): what a run and a rubber-band move cost apart from the X server.
#include "form1.h"
#include "pageopener.h"
#include "screenpicturearea.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace juliacatalogue {
namespace {

class NoOpener : public PageOpener {
public:
    void open(const QString &, const QString &) override { }
};

// The window, shown, with its first frame painted.
std::unique_ptr<Form1> shownWindow()
{
    auto form = std::make_unique<Form1>(std::make_unique<NoOpener>());
    form->show();
    QElapsedTimer waited;
    waited.start();
    while (!(form->windowHandle() && form->windowHandle()->isExposed()) && waited.elapsed() < 5000)
        QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    return form;
}

// A whole run of the typical request on Pic2, as the button starts it:
// captions, restore, every grid point plotted and the screen updates. Runs
// follow each other within the display interval here, so each shows its
// picture once, when it is complete.
void BM_JuliaRunOnScreen(benchmark::State &state)
{
    const auto form = shownWindow();
    form->form().pic1_MouseDown(1, 88.0f, 88.0f);
    for (auto _ : state)
        form->form().Julia();
    QCoreApplication::processEvents();
}
BENCHMARK(BM_JuliaRunOnScreen)->Unit(benchmark::kMicrosecond);

// One move of a drag with the left button on Pic1: the catalogue restored,
// the 500 frames, and the repaint that shows them.
void BM_RubberBandMove(benchmark::State &state)
{
    const auto form = shownWindow();
    form->form().pic1_MouseDown(1, 30.0f, 30.0f);
    int move = 0;
    for (auto _ : state) {
        // The same points as the X server measurement: frames of about 95
        // pixels a side on average.
        form->form().pic1_MouseMove(1, static_cast<float>(40 + (move * 37) % 170),
                                    static_cast<float>(40 + (move * 53) % 170));
        QCoreApplication::sendPostedEvents();
        ++move;
    }
}
BENCHMARK(BM_RubberBandMove)->Unit(benchmark::kMicrosecond);

// Building the window and painting it once, with the toolkit's caches warm:
// the program's own part of start-up.
void BM_WindowStartUp(benchmark::State &state)
{
    for (auto _ : state) {
        Form1 form(std::make_unique<NoOpener>());
        benchmark::DoNotOptimize(form.grab());
    }
}
BENCHMARK(BM_WindowStartUp)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace juliacatalogue
