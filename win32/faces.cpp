/*
 * Picks one typeface for the whole program and makes the window's, button's and link's fonts from
 * it at a given dpi. faceName() settles the name once per process, trying the form's own face,
 * then the replacements. Each Faces object creates four fonts in that face and deletes them when
 * it ends, so its handles must not be used after that.
 */
#include "faces.h"

#include "formlayout.h"
#include "widetext.h"

namespace juliacatalogue {

namespace {

bool installed(const wchar_t *face)
{
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // cppcheck-suppress lstrcpynWCalled ; it cuts at the buffer's size and always ends the string
    lstrcpynW(wanted.lfFaceName, face, LF_FACESIZE);
    bool found = false;
    HDC dc = GetDC(nullptr);
    EnumFontFamiliesExW(
        dc, &wanted,
        [](const LOGFONTW *, const TEXTMETRICW *, DWORD, LPARAM answer) -> int {
            *reinterpret_cast<bool *>(answer) = true;
            // One match is enough: returning 0 ends the enumeration.
            return 0;
        },
        reinterpret_cast<LPARAM>(&found), 0);
    ReleaseDC(nullptr, dc);
    return found;
}

// DejaVu Sans shipped beside the program, for this process alone.
void loadFacesBesideProgram()
{
    const std::wstring folder = programFolderW();
    for (const wchar_t *file : {L"DejaVuSans.ttf", L"DejaVuSans-Bold.ttf"}) {
        const std::wstring path = folder + L"\\" + file;
        if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES)
            AddFontResourceExW(path.c_str(), FR_PRIVATE, nullptr);
    }
}

// Scales the size from 96 dpi: 13 pixels at 120 dpi become 16. The caller owns the font.
HFONT face(int pixels, int weight, int dpi)
{
    // A negative height is the em size in pixels, as the point sizes measure.
    return CreateFontW(-MulDiv(pixels, dpi, 96), 0, 0, 0, weight, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, Faces::faceName().c_str());
}

} // namespace

const std::wstring &Faces::faceName()
{
    static const std::wstring name = [] {
        const std::wstring verdana = widen(formlayout::FaceName);
        if (installed(verdana.c_str()))
            return verdana;
        // This has to precede the search, which can then find DejaVu Sans even where it is not
        // installed.
        loadFacesBesideProgram();
        for (const wchar_t *replacement : {L"DejaVu Sans", L"Tahoma"})
            if (installed(replacement))
                return std::wstring(replacement);
        // The last resort is returned without a check.
        return std::wstring(L"MS Shell Dlg 2");
    }();
    return name;
}

Faces::Faces(int dpi)
    : m_window(face(formlayout::WindowFontPixels, FW_BOLD, dpi)),
      m_button(face(formlayout::CmdJuliaFontPixels, FW_BOLD, dpi)),
      m_link(face(formlayout::LblsitoFontPixels, FW_NORMAL, dpi)),
      m_linkBold(face(formlayout::LblsitoFontPixels, FW_BOLD, dpi))
{ }

Faces::~Faces()
{
    // By now no DC may still have one of these fonts selected.
    for (HFONT f : {m_window, m_button, m_link, m_linkBold})
        DeleteObject(f);
}

} // namespace juliacatalogue
