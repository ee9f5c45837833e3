#pragma once

#include <string>
#include <string_view>

// Texts between the form's UTF-8 and Windows' UTF-16 and ANSI code page.
namespace juliacatalogue {

std::wstring widen(std::string_view utf8);
std::string narrow(std::wstring_view text); // to UTF-8
std::string toAnsi(std::wstring_view text); // to the system's ANSI code page

// The folder that holds the program's executable, without a final backslash.
std::wstring programFolderW();

} // namespace juliacatalogue
