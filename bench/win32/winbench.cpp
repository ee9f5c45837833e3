// Speed of the Windows edition, run under Wine or on Windows (not in ctest):
//     julia-catalogue-winbench [ROUNDS]
// prints the median time of
// - a run into memory: the typical request's Julia picture into an in-memory
//   area, as the Linux build's BM_JuliaRun;
// - a run on screen: the button's handler on the real window, shown, from
//   the busy caption to the resting caption, every point and screen update
//   between;
// - the least program's run, in turn with the edition's, round after round:
//   a window of its own with nothing but what a run must do on screen (the
//   busy caption shown, the renderer's 221 x 221 loop into a 220 x 220 DIB
//   section, the picture shown whole, the resting caption shown), and the
//   ratio of the two.
#include "juliarenderer.h"
#include "juliascalarloop.h"
#include "mainwindow.h"
#include "memorypicturearea.h"
#include "parametermapping.h"
#include "topdownbitmap.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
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

// A caption shown as the edition shows one: Wine hands it to the X server
// while messages are looked at.
void showCaption(HWND window, const wchar_t *caption)
{
    SetWindowTextW(window, caption);
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

// The least Win32 program that draws a Julia picture on screen as a run
// must: one window, its client area a 220 x 220 DIB section.
class LeastProgram {
public:
    explicit LeastProgram(HINSTANCE instance)
    {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = L"JuliaCatalogueLeastRun";
        RegisterClassW(&windowClass);
        RECT frame{0, 0, 220, 220};
        AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
        m_window
            = CreateWindowExW(0, windowClass.lpszClassName, L"Cataloga", WS_OVERLAPPEDWINDOW, 600, 0,
                              frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
        const BITMAPINFO info = juliacatalogue::topDownBitmapInfo(220, 220);
        void *bits = nullptr;
        m_memory = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!m_window || !m_bitmap || !bits)
            throw std::runtime_error("no window for the least program");
        m_bits = static_cast<std::uint32_t *>(bits);
        SelectObject(m_memory, m_bitmap);
        ShowWindow(m_window, SW_SHOWNOACTIVATE);
        UpdateWindow(m_window);
    }

    void run(juliacatalogue::Parameter c)
    {
        using namespace juliacatalogue;
        showCaption(m_window, L"Attendere prego...");
        // The renderer's grid and arithmetic, straight into the pixels.
        bench::JuliaScalarLoopInto(c, [this](int p, int q, Colour colour) {
            if (p < 220 && q < 220)
                m_bits[q * 220 + p] = colour.rgb();
        });
        HDC dc = GetDC(m_window);
        BitBlt(dc, 0, 0, 220, 220, m_memory, 0, 0, SRCCOPY);
        ReleaseDC(m_window, dc);
        GdiFlush();
        showCaption(m_window, L"Cataloga gli insiemi di Julia");
    }

private:
    HWND m_window = nullptr;
    HDC m_memory = nullptr;
    HBITMAP m_bitmap = nullptr;
    std::uint32_t *m_bits = nullptr;
};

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
        memory.Repaint();
        renderJulia(memory, c, {-2.0f, 2.0f, 4});
        inMemory.push_back(nowMs() - start);
    }
    std::printf("run into memory: %.3f ms (median of %d)\n", median(inMemory), rounds);

    MainWindow window(GetModuleHandleW(nullptr));
    window.show(SW_SHOWNORMAL);
    pump();
    window.form().pic1_MouseDown(1, 88.0f, 88.0f);
    window.form().pic1_MouseUp(1, 88.0f, 88.0f);
    pump();
    LeastProgram least(GetModuleHandleW(nullptr));
    pump();
    // Side by side: a round of each in turn, on the same machine at the same
    // moment.
    std::vector<double> onScreen, leastRun;
    for (int i = 0; i < rounds; ++i) {
        double start = nowMs();
        window.form().CmdJulia_Click();
        onScreen.push_back(nowMs() - start);
        pump();
        start = nowMs();
        least.run(c);
        leastRun.push_back(nowMs() - start);
        pump();
    }
    std::printf("run on screen: %.3f ms (median of %d)\n", median(onScreen), rounds);
    std::printf("least program: %.3f ms (median of %d)\n", median(leastRun), rounds);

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
