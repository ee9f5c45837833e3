// What the window tests ask of the program from inside its Wine session, as
// the desktop and a screen reader would: the text of a control, and the
// system commands of the window's title bar.
//     julia-catalogue-winctl text CONTROL_ID   the control's text, UTF-8, on stdout
//     julia-catalogue-winctl focus             the id of the control with the keyboard focus
//     julia-catalogue-winctl minimise-restore  the window minimised, then restored
//     julia-catalogue-winctl icon PROGRAM.exe  the sizes of the program's icon, as its resources hold it
//     julia-catalogue-winctl version PROGRAM.exe  the file and product versions its VERSIONINFO gives
//     julia-catalogue-winctl maximise          asks to maximise; prints the frame's
//                                              functions and whether it was maximised
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr wchar_t FormClass[] = L"JuliaCatalogueForm1";

HWND programWindow()
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (HWND window = FindWindowW(FormClass, nullptr))
            return window;
        Sleep(50);
    }
    return nullptr;
}

int printText(HWND window, int id)
{
    HWND control = GetDlgItem(window, id);
    if (!control)
        return 1;
    wchar_t text[1024] = {};
    SendMessageW(control, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text));
    char utf8[4096] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::fwrite(utf8, 1, std::strlen(utf8), stdout);
    return 0;
}

} // namespace

// The images of icon group 1 in a program's resources: "16x16 16 4" for a
// 16 x 16 icon of 16 colours at 4 bits a pixel, each ended by a semicolon.
int printIcon(const char *program)
{
    HMODULE module = LoadLibraryExA(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return 1;
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14)); // RT_GROUP_ICON
    const auto *group = found ? static_cast<const unsigned char *>(LockResource(LoadResource(module, found))) : nullptr;
    if (!group)
        return 1;
    // GRPICONDIR: reserved, type, count; then 14-byte entries of width,
    // height, colour count, reserved, planes, bits a pixel, ...
    const int count = group[4] | (group[5] << 8);
    for (int i = 0; i < count; ++i) {
        const unsigned char *entry = group + 6 + 14 * i;
        std::printf("%dx%d %d %d;", entry[0] ? entry[0] : 256, entry[1] ? entry[1] : 256, entry[2],
                    entry[6] | (entry[7] << 8));
    }
    return 0;
}

int printVersion(const char *program)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(program, &ignored);
    std::string block(size, '\0');
    if (!size || !GetFileVersionInfoA(program, 0, size, block.data()))
        return 1;
    void *fixed = nullptr;
    UINT length = 0;
    if (!VerQueryValueA(block.data(), "\\", &fixed, &length) || length < sizeof(VS_FIXEDFILEINFO))
        return 1;
    const auto *info = static_cast<const VS_FIXEDFILEINFO *>(fixed);
    void *text = nullptr;
    if (!VerQueryValueA(block.data(), "\\StringFileInfo\\041004B0\\ProductVersion", &text, &length))
        return 1;
    std::printf("%lu.%lu.%lu.%lu %s", info->dwFileVersionMS >> 16, info->dwFileVersionMS & 0xFFFF,
                info->dwFileVersionLS >> 16, info->dwFileVersionLS & 0xFFFF, static_cast<const char *>(text));
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    if (std::string(argv[1]) == "icon" && argc == 3)
        return printIcon(argv[2]);
    if (std::string(argv[1]) == "version" && argc == 3)
        return printVersion(argv[2]);
    HWND window = programWindow();
    if (!window)
        return 1;
    const std::string command = argv[1];
    if (command == "text" && argc == 3)
        return printText(window, std::atoi(argv[2]));
    if (command == "focus") {
        GUITHREADINFO info{};
        info.cbSize = sizeof(info);
        if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info))
            return 1;
        std::printf("%d", info.hwndFocus ? GetDlgCtrlID(info.hwndFocus) : 0);
        return 0;
    }
    if (command == "maximise") {
        const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        SendMessageW(window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
        HMENU menu = GetSystemMenu(window, FALSE);
        const UINT item = menu ? GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND) : 0xFFFFFFFFu;
        std::printf("resizable=%d minimise=%d maximise=%d menu-maximise-enabled=%d maximised=%d",
                    (style & WS_THICKFRAME) ? 1 : 0, (style & WS_MINIMIZEBOX) ? 1 : 0,
                    (style & WS_MAXIMIZEBOX) ? 1 : 0,
                    (item != 0xFFFFFFFFu && !(item & (MF_GRAYED | MF_DISABLED))) ? 1 : 0, IsZoomed(window) ? 1 : 0);
        return 0;
    }
    if (command == "minimise-restore") {
        SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        if (!IsIconic(window))
            return 1;
        SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0);
        return IsIconic(window) ? 1 : 0;
    }
    return 2;
}
