// Speed of the Windows edition, run under Wine or on Windows (not in ctest):
//     julia-catalogue-winbench [ROUNDS]
// prints the median time of
// - a run into memory: the typical request's Julia picture into an in-memory
//   area, as the Linux build's BM_JuliaRun;
// - a run on screen: the button's handler on the real window, shown, from
//   the busy caption to the resting caption, every point and screen update
//   between.
#include "juliarenderer.h"
#include "mainwindow.h"
#include "memorypicturearea.h"
#include "parametermapping.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

double nowMs()
{
    LARGE_INTEGER frequency, t;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&t);
    return static_cast<double>(t.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void pump()
{
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

} // namespace

int main(int argc, char **argv)
{
    using namespace juliacatalogue;
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 201;
    const Parameter c = ParameterFromPoint(88.0f, 88.0f, 220.0f, 220.0f);

    MemoryPictureArea memory(220, 220, Black, Black);
    std::vector<double> inMemory;
    for (int i = 0; i < rounds; ++i) {
        const double start = nowMs();
        memory.restoreBare();
        RenderJulia(memory, c, {-2.0f, 2.0f, 4});
        inMemory.push_back(nowMs() - start);
    }
    std::printf("run into memory: %.3f ms (median of %d)\n", median(inMemory), rounds);

    MainWindow window(GetModuleHandleW(nullptr));
    window.show(SW_SHOWNORMAL);
    pump();
    window.form().pic1_MouseDown(1, 88.0f, 88.0f);
    window.form().pic1_MouseUp(1, 88.0f, 88.0f);
    pump();
    std::vector<double> onScreen;
    for (int i = 0; i < rounds; ++i) {
        const double start = nowMs();
        window.form().CmdJulia_Click();
        onScreen.push_back(nowMs() - start);
        pump();
    }
    std::printf("run on screen: %.3f ms (median of %d)\n", median(onScreen), rounds);

    // Its parts: a caption shown, and Pic2 shown whole.
    std::vector<double> caption, picture, peek;
    for (int i = 0; i < rounds; ++i) {
        double start = nowMs();
        SetWindowTextW(window.handle(), i % 2 ? L"Attendere prego..." : L"Cataloga");
        MSG message;
        const double set = nowMs();
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
        caption.push_back(nowMs() - start);
        peek.push_back(nowMs() - set);
        start = nowMs();
        window.form().pic1_MouseDown(1, 88.0f, 88.0f); // Pic1 has something to show
        window.pic1().show();
        picture.push_back(nowMs() - start);
        pump();
    }
    std::printf("  a caption shown: %.3f ms (%.3f ms of it the look at the messages); a picture shown: %.3f ms\n",
                median(caption), median(peek), median(picture));
    return 0;
}
