#pragma once

#include <QString>

namespace juliacatalogue::wlsession {

// Writes a cursor theme named "blank" under `iconsFolder`: every cursor a
// single transparent pixel, so that screenshots of a compositor that draws
// the pointer into its frames show nothing of it. Compositor and programs
// take it through XCURSOR_PATH=`iconsFolder` and XCURSOR_THEME=blank.
// Throws std::runtime_error when the files cannot be written.
void writeBlankCursorTheme(const QString &iconsFolder);

inline constexpr char BlankCursorTheme[] = "blank";

} // namespace juliacatalogue::wlsession
