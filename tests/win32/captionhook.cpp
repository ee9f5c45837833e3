// Hooks of the window tests, loaded into julia-catalogue.exe by
// `julia-catalogue-winctl record-captions`: each time the program gives its
// window a caption, before the caption takes effect, it writes down the
// caption and what Pic2 shows on the screen at that moment, into the file
// the environment's JULIA_CATALOGUE_CAPTION_RECORD names. Each record: the
// caption's length in bytes (4 bytes, little-endian), the caption in UTF-8,
// then Pic2's 220 x 220 drawable pixels, top row first, 4 bytes each
// (blue, green, red, 0), read at 96 dpi from (2, 2) in Pic2's window.
// And `julia-catalogue-winctl dpi`'s: the window's own thread sends it
// WM_DPICHANGED as Windows does when the window's screen changes scale.
#include "topdownbitmap.h"

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr wchar_t FormClass[] = L"JuliaCatalogueForm1";
constexpr int Pic2Id = 102;
constexpr int Side = 220;
constexpr int Border = 2;

bool isProgramWindow(HWND window)
{
    wchar_t name[64] = {};
    return GetParent(window) == nullptr && GetClassNameW(window, name, 64) > 0 && lstrcmpW(name, FormClass) == 0;
}

std::vector<std::uint32_t> pic2Shown(HWND window)
{
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(Side) * Side, 0);
    HWND pic2 = GetDlgItem(window, Pic2Id);
    if (!pic2)
        return pixels;
    const BITMAPINFO info = juliacatalogue::topDownBitmapInfo(Side, Side);
    void *bits = nullptr;
    HDC screen = GetDC(pic2);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, Side, Side, screen, Border, Border, SRCCOPY);
        GdiFlush();
        const auto *shown = static_cast<const std::uint32_t *>(bits);
        pixels.assign(shown, shown + static_cast<std::size_t>(Side) * Side);
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(pic2, screen);
    return pixels;
}

void record(HWND window, const wchar_t *caption)
{
    wchar_t path[1024] = {};
    if (!GetEnvironmentVariableW(L"JULIA_CATALOGUE_CAPTION_RECORD", path, 1024))
        return;
    const int length = WideCharToMultiByte(CP_UTF8, 0, caption, -1, nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(length > 0 ? length - 1 : 0), '\0');
    if (length > 1)
        WideCharToMultiByte(CP_UTF8, 0, caption, -1, text.data(), length, nullptr, nullptr);
    const std::vector<std::uint32_t> pixels = pic2Shown(window);

    std::string data;
    const auto size = static_cast<std::uint32_t>(text.size());
    for (int i = 0; i < 4; ++i)
        data += static_cast<char>((size >> (8 * i)) & 0xFFu);
    data += text;
    data.append(reinterpret_cast<const char *>(pixels.data()), pixels.size() * sizeof(std::uint32_t));
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr);
    CloseHandle(file);
}

} // namespace

extern "C" __declspec(dllexport) LRESULT CALLBACK captionHook(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HC_ACTION) {
        const auto *message = reinterpret_cast<const CWPSTRUCT *>(lParam);
        if (message->message == WM_SETTEXT && message->lParam && isProgramWindow(message->hwnd))
            record(message->hwnd, reinterpret_cast<const wchar_t *>(message->lParam));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

extern "C" __declspec(dllexport) LRESULT CALLBACK dpiHook(int code, WPARAM wParam, LPARAM lParam)
{
    static const UINT request = RegisterWindowMessageW(L"JuliaCatalogueTestDpi");
    auto *message = reinterpret_cast<MSG *>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == request && isProgramWindow(message->hwnd)) {
        const UINT dpi = static_cast<UINT>(message->wParam);
        message->message = WM_NULL;
        // The window's client area at the new dpi, where the window is, in
        // the frame the window has (which Wine draws at its own dpi).
        RECT frame{0, 0, MulDiv(572, static_cast<int>(dpi), 96), MulDiv(334, static_cast<int>(dpi), 96)};
        AdjustWindowRectExForDpi(&frame, static_cast<DWORD>(GetWindowLongPtrW(message->hwnd, GWL_STYLE)), FALSE,
                                 static_cast<DWORD>(GetWindowLongPtrW(message->hwnd, GWL_EXSTYLE)),
                                 GetDpiForWindow(message->hwnd));
        RECT at;
        GetWindowRect(message->hwnd, &at);
        OffsetRect(&frame, at.left - frame.left, at.top - frame.top);
        SendMessageW(message->hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&frame));
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
