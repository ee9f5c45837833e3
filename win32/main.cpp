#include "mainwindow.h"

#include <windows.h>

#include <exception>

// The program takes no arguments: starting it builds its one window, and
// closing the window ends it with status 0. A window that cannot be built
// ends it with status 1.
int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    // Also when the manifest was not read: sharp at any scale of any screen.
    SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);

    try {
        juliacatalogue::MainWindow window(instance);
        window.show(showCommand);
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (window.takeKey(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        return static_cast<int>(message.wParam);
    } catch (const std::exception &) {
        return 1;
    }
}
