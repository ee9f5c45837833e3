// What the window tests ask of the program from inside its Wine session, as
// the desktop and a screen reader would: the text of a control, and the
// system commands of the window's title bar.
//     julia-catalogue-winctl text CONTROL_ID   the control's text, UTF-8, on stdout
//     julia-catalogue-winctl focus             the id of the control with the keyboard focus
//     julia-catalogue-winctl minimise-restore  the window minimised, then restored
//     julia-catalogue-winctl icon PROGRAM.exe  the sizes of the program's icon, as its resources hold it
//     julia-catalogue-winctl version PROGRAM.exe  the file and product versions and the
//                                              company its VERSIONINFO gives
//     julia-catalogue-winctl maximise          asks to maximise; prints the frame's
//                                              functions and whether it was maximised
//     julia-catalogue-winctl show-maximised    maximises the window as a tool would,
//                                              past its frame's functions; a second
//                                              later prints whether it is maximised
//                                              and its client area's size
//     julia-catalogue-winctl icon-pixels PROGRAM.exe SIDE
//                                              the program's SIDE x SIDE icon drawn on
//                                              magenta: SIDE lines of SIDE RRGGBB words
//     julia-catalogue-winctl accessible CONTROL_ID
//                                              the role number and the name Active
//                                              Accessibility gives the control
//     julia-catalogue-winctl record-captions   until the window goes: each caption the
//                                              program sets, with what Pic2 shows then,
//                                              written down (captionhook.cpp); the file
//                                              RECORD.ready once the recording runs
//     julia-catalogue-winctl dpi DPI           the window told, in its own thread, that
//                                              its screen's dpi is now DPI
//     julia-catalogue-winctl version-text PROGRAM.exe KEY
//                                              the Italian VERSIONINFO's value of KEY, UTF-8
//     julia-catalogue-winctl message-box ANSWER_ID
//                                              once a message box is shown: its caption
//                                              and its texts, one a line, then the box
//                                              answered with the button ANSWER_ID
//     julia-catalogue-winctl walk-installer    once an installer's or uninstaller's
//                                              window is shown: every text each page
//                                              shows, one a line, the details' lines
//                                              marked "> ", once the page's first button
//                                              (Avanti, Installa, Chiudi...) is enabled;
//                                              then any check box cleared and the button
//                                              pressed, until the window goes
#include "topdownbitmap.h"

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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

// IAccessible's interface id, written out: the import library's
// IID_IAccessible is a thunk into oleacc.dll.
constexpr GUID AccessibleId = {0x618736e0, 0x3c3d, 0x11cf, {0x81, 0x0c, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71}};

int printAccessible(HWND window, int id)
{
    HWND control = GetDlgItem(window, id);
    if (!control)
        return 1;
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IAccessible *object = nullptr;
    if (FAILED(AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), AccessibleId,
                                          reinterpret_cast<void **>(&object)))
        || !object)
        return 1;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role{};
    BSTR name = nullptr;
    const bool read = SUCCEEDED(object->get_accRole(self, &role)) && role.vt == VT_I4;
    object->get_accName(self, &name);
    char utf8[4096] = {};
    if (name)
        WideCharToMultiByte(CP_UTF8, 0, name, -1, utf8, sizeof utf8, nullptr, nullptr);
    std::printf("%ld %s", read ? role.lVal : -1L, utf8);
    SysFreeString(name);
    object->Release();
    return read ? 0 : 1;
}

// A procedure of a library, as the type it has.
template <typename Procedure>
Procedure procedureOf(HMODULE library, const char *name)
{
    const FARPROC found = library ? GetProcAddress(library, name) : nullptr;
    Procedure procedure = nullptr;
    static_assert(sizeof procedure == sizeof found);
    std::memcpy(&procedure, &found, sizeof procedure);
    return procedure;
}

// The hook library beside this program.
HMODULE captionHook()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t *slash = wcsrchr(path, L'\\');
    if (!slash)
        return nullptr;
    lstrcpyW(slash + 1, L"julia-catalogue-captionhook.dll");
    return LoadLibraryW(path);
}

// The hook library's procedure `name`, hooked as `kind` into the window's
// thread; null when the library or the procedure is missing.
HHOOK hookInto(HWND window, int kind, const char *name)
{
    HMODULE library = captionHook();
    const auto procedure = procedureOf<HOOKPROC>(library, name);
    return procedure ? SetWindowsHookExW(kind, procedure, library, GetWindowThreadProcessId(window, nullptr)) : nullptr;
}

int recordCaptions(HWND window)
{
    wchar_t record[1024] = {};
    if (!GetEnvironmentVariableW(L"JULIA_CATALOGUE_CAPTION_RECORD", record, 1024))
        return 1;
    DeleteFileW(record);
    HHOOK hook = hookInto(window, WH_CALLWNDPROC, "captionHook");
    if (!hook)
        return 1;
    HANDLE ready = CreateFileW((std::wstring(record) + L".ready").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    CloseHandle(ready);
    while (IsWindow(window)) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 50, QS_ALLINPUT);
    }
    UnhookWindowsHookEx(hook);
    return 0;
}

// The window's thread, through the hook library, sends itself WM_DPICHANGED
// as Windows does when the window moves to a screen of another scale.
int changeDpi(HWND window, int dpi)
{
    HHOOK hook = hookInto(window, WH_GETMESSAGE, "dpiHook");
    if (!hook)
        return 1;
    // The hook acts when the thread takes the message from its queue; a
    // message sent after it is handled once the thread looks again.
    PostMessageW(window, RegisterWindowMessageW(L"JuliaCatalogueTestDpi"), static_cast<WPARAM>(dpi), 0);
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10'000, &ignored);
    SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10'000, &ignored);
    UnhookWindowsHookEx(hook);
    return 0;
}

// The first icon group of a program's resources: the one Explorer shows.
HRSRC firstIconGroup(HMODULE module)
{
    HRSRC found = nullptr;
    EnumResourceNamesW(
        module, MAKEINTRESOURCEW(14), // RT_GROUP_ICON
        [](HMODULE from, LPCWSTR, LPWSTR name, LONG_PTR answer) -> BOOL {
            *reinterpret_cast<HRSRC *>(answer) = FindResourceW(from, name, MAKEINTRESOURCEW(14));
            return FALSE;
        },
        reinterpret_cast<LONG_PTR>(&found));
    return found;
}

int printIconPixels(const char *program, int side)
{
    HMODULE module = LoadLibraryExA(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC found = module ? firstIconGroup(module) : nullptr;
    auto *group = found ? static_cast<BYTE *>(LockResource(LoadResource(module, found))) : nullptr;
    if (!group)
        return 1;
    const int id = LookupIconIdFromDirectoryEx(group, TRUE, side, side, LR_DEFAULTCOLOR);
    HRSRC image = id ? FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3)) : nullptr; // RT_ICON
    auto *bits = image ? static_cast<BYTE *>(LockResource(LoadResource(module, image))) : nullptr;
    if (!bits)
        return 1;
    HICON icon
        = CreateIconFromResourceEx(bits, SizeofResource(module, image), TRUE, 0x00030000, side, side, LR_DEFAULTCOLOR);
    if (!icon)
        return 1;
    const BITMAPINFO info = juliacatalogue::topDownBitmapInfo(side, side);
    void *pixels = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    SelectObject(memory, bitmap);
    const RECT all{0, 0, side, side};
    SetBkColor(memory, RGB(255, 0, 255));
    ExtTextOutW(memory, 0, 0, ETO_OPAQUE, &all, nullptr, 0, nullptr);
    DrawIconEx(memory, 0, 0, icon, side, side, 0, nullptr, DI_NORMAL);
    GdiFlush();
    const auto *shown = static_cast<const unsigned *>(pixels);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            std::printf("%06x ", shown[y * side + x] & 0xFFFFFFu);
        std::printf("\n");
    }
    return 0;
}

std::string utf8(const wchar_t *text)
{
    char out[16384] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out - 1, nullptr, nullptr);
    return out;
}

std::wstring windowText(HWND window)
{
    wchar_t text[4096] = {};
    SendMessageTimeoutW(window, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5'000, nullptr);
    return text;
}

std::wstring className(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

// A shown top-level dialog window (a message box, an installer), waited
// for as long as it takes to appear: ctest's time-out ends a wait that
// never does.
HWND shownDialog()
{
    for (;;) {
        HWND found = nullptr;
        EnumWindows(
            [](HWND window, LPARAM out) -> BOOL {
                if (IsWindowVisible(window) && className(window) == L"#32770") {
                    *reinterpret_cast<HWND *>(out) = window;
                    return FALSE;
                }
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&found));
        if (found)
            return found;
        Sleep(50);
    }
}

// The items of another program's list view, read through its memory, each
// marked "> ".
void listItems(HWND list, std::vector<std::wstring> &texts)
{
    DWORD process = 0;
    GetWindowThreadProcessId(list, &process);
    HANDLE other = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, process);
    if (!other)
        return;
    constexpr int TextChars = 1024;
    auto *remote = static_cast<char *>(
        VirtualAllocEx(other, nullptr, sizeof(LVITEMW) + TextChars * sizeof(wchar_t), MEM_COMMIT, PAGE_READWRITE));
    const auto count = SendMessageW(list, LVM_GETITEMCOUNT, 0, 0);
    for (LRESULT i = 0; remote && i < count; ++i) {
        LVITEMW item{};
        item.mask = LVIF_TEXT;
        item.iItem = static_cast<int>(i);
        item.pszText = reinterpret_cast<wchar_t *>(remote + sizeof(LVITEMW));
        item.cchTextMax = TextChars;
        WriteProcessMemory(other, remote, &item, sizeof item, nullptr);
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote));
        wchar_t text[TextChars] = {};
        ReadProcessMemory(other, remote + sizeof(LVITEMW), text, sizeof text - sizeof(wchar_t), nullptr);
        texts.push_back(L"> " + std::wstring(text));
    }
    if (remote)
        VirtualFreeEx(other, remote, 0, MEM_RELEASE);
    CloseHandle(other);
}

// The texts of a window's visible controls, nested ones too, in their order.
std::vector<std::wstring> shownTexts(HWND window)
{
    std::vector<std::wstring> texts;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM data) -> BOOL {
            auto &out = *reinterpret_cast<std::vector<std::wstring> *>(data);
            // The details list, hidden until asked for, counts too.
            if (className(child) == L"SysListView32") {
                listItems(child, out);
                return TRUE;
            }
            if (!IsWindowVisible(child))
                return TRUE;
            const std::wstring text = windowText(child);
            // A picture's resource number, 0xFFFF and the number, is no text.
            if (!text.empty() && text[0] != 0xFFFF)
                out.push_back(text);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&texts));
    return texts;
}

// One text a line: its own line breaks written as \n.
void printLine(const std::wstring &text)
{
    std::wstring line;
    for (wchar_t c : text) {
        if (c == L'\n')
            line += L"\\n";
        else if (c != L'\r')
            line += c;
    }
    std::printf("%s\n", utf8(line.c_str()).c_str());
    std::fflush(stdout);
}

int answerMessageBox(int answer)
{
    HWND box = shownDialog();
    printLine(windowText(box));
    for (const std::wstring &text : shownTexts(box))
        printLine(text);
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), 0);
    // Gone before the caller looks for the next window.
    while (IsWindow(box))
        Sleep(50);
    return 0;
}

// NSIS's window: its first button (id 1) goes on to the next page, once it
// is enabled (the installing page enables it when it is done); its pages
// are dialogs inside it.
int walkInstaller()
{
    HWND window = shownDialog();
    while (IsWindow(window)) {
        HWND next = GetDlgItem(window, 1);
        if (!next || !IsWindowEnabled(next) || !IsWindowVisible(next)) {
            Sleep(50);
            continue;
        }
        printLine(windowText(window));
        for (const std::wstring &text : shownTexts(window))
            printLine(text);
        EnumChildWindows(
            window,
            [](HWND child, LPARAM) -> BOOL {
                if (className(child) == L"Button"
                    && (GetWindowLongW(child, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX)
                    SendMessageW(child, BM_SETCHECK, BST_UNCHECKED, 0);
                return TRUE;
            },
            0);
        // The page the button leaves, to know when the next one is there.
        HWND page = FindWindowExW(window, nullptr, L"#32770", nullptr);
        PostMessageW(window, WM_COMMAND, MAKEWPARAM(1, BN_CLICKED), reinterpret_cast<LPARAM>(next));
        while (IsWindow(window) && FindWindowExW(window, nullptr, L"#32770", nullptr) == page && IsWindowEnabled(next))
            Sleep(50);
    }
    return 0;
}

} // namespace

// The images of the first icon group in a program's resources: "16x16 16 4"
// for a 16 x 16 icon of 16 colours at 4 bits a pixel, each ended by a
// semicolon.
int printIcon(const char *program)
{
    HMODULE module = LoadLibraryExA(program, nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!module)
        return 1;
    HRSRC found = firstIconGroup(module);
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
    void *company = nullptr;
    UINT companyLength = 0;
    if (!VerQueryValueA(block.data(), "\\StringFileInfo\\041004B0\\CompanyName", &company, &companyLength))
        return 1;
    std::printf("%lu.%lu.%lu.%lu %s %s", info->dwFileVersionMS >> 16, info->dwFileVersionMS & 0xFFFF,
                info->dwFileVersionLS >> 16, info->dwFileVersionLS & 0xFFFF, static_cast<const char *>(text),
                static_cast<const char *>(company));
    return 0;
}

int printVersionText(const char *program, const char *key)
{
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeA(program, &ignored);
    std::string block(size, '\0');
    if (!size || !GetFileVersionInfoA(program, 0, size, block.data()))
        return 1;
    const std::wstring path = L"\\StringFileInfo\\041004B0\\" + std::wstring(key, key + std::strlen(key));
    void *text = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), path.c_str(), &text, &length))
        return 1;
    std::printf("%s", utf8(static_cast<const wchar_t *>(text)).c_str());
    return 0;
}

int main(int argc, char **argv)
{
    if (argc < 2)
        return 2;
    if (std::string(argv[1]) == "version-text" && argc == 4)
        return printVersionText(argv[2], argv[3]);
    if (std::string(argv[1]) == "message-box" && argc == 3)
        return answerMessageBox(std::atoi(argv[2]));
    if (std::string(argv[1]) == "walk-installer")
        return walkInstaller();
    if (std::string(argv[1]) == "icon" && argc == 3)
        return printIcon(argv[2]);
    if (std::string(argv[1]) == "version" && argc == 3)
        return printVersion(argv[2]);
    if (std::string(argv[1]) == "icon-pixels" && argc == 4)
        return printIconPixels(argv[2], std::atoi(argv[3]));
    HWND window = programWindow();
    if (!window)
        return 1;
    const std::string command = argv[1];
    if (command == "text" && argc == 3)
        return printText(window, std::atoi(argv[2]));
    if (command == "accessible" && argc == 3)
        return printAccessible(window, std::atoi(argv[2]));
    if (command == "record-captions")
        return recordCaptions(window);
    if (command == "dpi" && argc == 3)
        return changeDpi(window, std::atoi(argv[2]));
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
                    (style & WS_THICKFRAME) ? 1 : 0, (style & WS_MINIMIZEBOX) ? 1 : 0, (style & WS_MAXIMIZEBOX) ? 1 : 0,
                    (item != 0xFFFFFFFFu && !(item & (MF_GRAYED | MF_DISABLED))) ? 1 : 0, IsZoomed(window) ? 1 : 0);
        return 0;
    }
    if (command == "show-maximised") {
        ShowWindow(window, SW_MAXIMIZE);
        Sleep(1'000);
        RECT client{};
        GetClientRect(window, &client);
        std::printf("maximised=%d %ldx%ld", IsZoomed(window) ? 1 : 0, client.right, client.bottom);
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
