// Writes the form's texts into the site's files when the site is built:
// reads a file, puts the caption at rest, the app's name and the canvases'
// sides in place of their placeholders, written as HTML or JSON text, and
// writes the result.
//
//   pagetexts html|json IN OUT

#include "formlayout.h"
#include "formtexts.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// A text as HTML shows it, inside an element or an attribute.
std::string asHtml(std::string_view text)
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

// A text inside a JSON string.
std::string asJson(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out;
}

void replaceAll(std::string &text, const std::string &placeholder, const std::string &value)
{
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

} // namespace

int main(int argc, char **argv)
{
    const std::string kind = argc == 4 ? argv[1] : "";
    if (kind != "html" && kind != "json") {
        std::cerr << "usage: pagetexts html|json IN OUT\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in) {
        std::cerr << "pagetexts: cannot read " << argv[2] << '\n';
        return 1;
    }
    namespace texts = juliacatalogue::formtexts;
    // The app's name: the caption's words before the site's address.
    const std::string_view prefix = texts::RestingCaptionPrefix;
    const std::string_view appName = prefix.substr(0, prefix.find(" - "));
    const auto written = [&](std::string_view text) { return kind == "html" ? asHtml(text) : asJson(text); };
    replaceAll(page, "@JULIA_CATALOGUE_RESTING_CAPTION@", written(texts::restingCaption()));
    replaceAll(page, "@JULIA_CATALOGUE_APP_NAME@", written(appName));
    // The canvases' sides in picture pixels: each area's inside its border.
    namespace layout = juliacatalogue::formlayout;
    replaceAll(page, "@JULIA_CATALOGUE_PIC1_SIDE@", std::to_string(layout::Pic1Inner));
    replaceAll(page, "@JULIA_CATALOGUE_PIC2_SIDE@", std::to_string(layout::Pic2Inner));
    std::ofstream out(argv[3], std::ios::binary);
    out << page;
    out.close();
    if (!out) {
        std::cerr << "pagetexts: cannot write " << argv[3] << '\n';
        return 1;
    }
    return 0;
}
