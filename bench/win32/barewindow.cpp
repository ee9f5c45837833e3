// The least Win32 program with a window: a grey 572 x 334 client area and
// nothing in it, the reference for the Windows edition's start-up.
#include <windows.h>

namespace {

LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        // BeginPaint also validates the update region; without it WM_PAINT would keep coming back.
        HDC dc = BeginPaint(window, &paint);
        SetBkColor(dc, RGB(192, 192, 192));
        // With no characters to draw, ETO_OPAQUE just fills the rectangle with the background
        // colour, so no brush has to be made or freed. The class sets no background brush, so this
        // fill alone paints the client area.
        ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &paint.rcPaint, nullptr, 0, nullptr);
        EndPaint(window, &paint);
        return 0;
    }
    if (message == WM_DESTROY) {
        // Ends the message loop in wWinMain; 0 becomes the exit code.
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = L"JuliaCatalogueBareWindow";
    RegisterClassW(&windowClass);
    RECT frame{0, 0, 572, 334};
    // Grows the client rectangle outwards, so left and top turn negative: with 8-pixel borders and
    // 31 pixels above, {-8, -31, 580, 342} gives a 588 x 373 window.
    AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = CreateWindowExW(0, windowClass.lpszClassName, L"Cataloga gli insiemi di Julia - bare",
                                  WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
    ShowWindow(window, showCommand);
    // Sends WM_PAINT straight to the procedure, ahead of the message loop.
    UpdateWindow(window);
    MSG message{};
    // Stops on WM_QUIT (0) and also on an error (-1).
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return static_cast<int>(message.wParam);
}
