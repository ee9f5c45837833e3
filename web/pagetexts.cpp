// Writes the form's texts into the page when the site is built: reads the
// page given first, puts the caption at rest in place of its placeholder,
// and writes the page given second.

#include "formtexts.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

namespace {

constexpr char CaptionPlaceholder[] = "@JULIA_CATALOGUE_RESTING_CAPTION@";

// A text as HTML shows it, inside an element or an attribute.
std::string escaped(const std::string &text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: pagetexts PAGE.in PAGE\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in) {
        std::cerr << "pagetexts: cannot read " << argv[1] << '\n';
        return 1;
    }
    const std::string caption = escaped(juliacatalogue::formtexts::restingCaption());
    const std::string placeholder = CaptionPlaceholder;
    for (std::size_t at = page.find(placeholder); at != std::string::npos;
         at = page.find(placeholder, at + caption.size()))
        page.replace(at, placeholder.size(), caption);
    std::ofstream out(argv[2], std::ios::binary);
    out << page;
    out.close();
    if (!out) {
        std::cerr << "pagetexts: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
