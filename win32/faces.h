#pragma once

#include <windows.h>

#include <string>

namespace juliacatalogue {

// The window's faces at one dpi: Verdana where the system has it, else a face
// drawn after the same model (DejaVu Sans, which a folder beside the program
// may hold), else the system's own sans serif.
class Faces {
public:
    explicit Faces(int dpi);
    ~Faces();
    Faces(const Faces &) = delete;
    Faces &operator=(const Faces &) = delete;

    HFONT window() const { return m_window; } // Label1, LblCxCy: 7.5 pt bold
    HFONT button() const { return m_button; } // 10.5 pt bold
    HFONT link(bool bold) const { return bold ? m_linkBold : m_link; } // Label2, lblsito: 8.25 pt

    // The face name in use.
    static const std::wstring &faceName();

private:
    HFONT m_window;
    HFONT m_button;
    HFONT m_link;
    HFONT m_linkBold;
};

} // namespace juliacatalogue
