/*
 * Converts text between UTF-8, UTF-16 and the ANSI code page, and finds the folder of the running
 * executable. Each conversion calls Win32 twice, first without a buffer to learn the length, then
 * to fill a string of exactly that length.
 */
#include "widetext.h"

#include <windows.h>

namespace juliacatalogue {

std::wstring widen(std::string_view utf8)
{
    // Win32 treats an input length of 0 as an error, so empty text never reaches the conversion.
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, text.data(), length);
    return text;
}

namespace {

std::string toCodePage(std::wstring_view text, UINT codePage)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(codePage, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, text.data(), size, out.data(), length, nullptr, nullptr);
    return out;
}

} // namespace

std::string narrow(std::wstring_view text)
{
    return toCodePage(text, CP_UTF8);
}

std::string toAnsi(std::wstring_view text)
{
    return toCodePage(text, CP_ACP);
}

std::wstring programFolderW()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A result equal to the buffer's size means the path was cut short; the buffer then
        // doubles, 260 to 520 characters, for another try.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring(L".") : path.substr(0, slash);
}

} // namespace juliacatalogue
