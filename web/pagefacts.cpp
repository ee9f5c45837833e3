// Writes the form's layout and codes into the site's files when the site is
// built, so that the page follows the form and keeps no copy of its numbers:
//
//   pagefacts css IN OUT   the style sheet IN, after a :root rule that gives
//                          every rectangle, edge, focus mark, face and fixed
//                          colour of the window as CSS custom properties
//   pagefacts js OUT       the form's key codes, mouse-button codes and tab
//                          order, as constants for the page's script

#include "formlayout.h"
#include "keyboardwalk.h"
#include "mousebuttons.h"
#include "tabcycle.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

namespace layout = juliacatalogue::formlayout;
namespace buttons = juliacatalogue::mousebuttons;
using juliacatalogue::Colour;
using juliacatalogue::FormKey;

// Whole CSS pixels: 7 becomes "7px".
std::string pixels(int value)
{
    return std::to_string(value) + "px";
}

// The three channels go in as decimal numbers: a red of 255 with no green or blue becomes
// "rgb(255, 0, 0)".
std::string rgb(Colour colour)
{
    return "rgb(" + std::to_string(colour.red()) + ", " + std::to_string(colour.green()) + ", "
        + std::to_string(colour.blue()) + ")";
}

// Builds the :root rule in memory as one text, which main() puts ahead of the style sheet. The
// property names are a contract with that sheet: a name changed here must change in each var()
// that reads it, since CSS reports no missing property.
std::string layoutProperties()
{
    std::ostringstream out;
    out << "/* The window's layout, faces and fixed colours, as the form gives them. */\n:root {\n";
    const auto property
        = [&](const std::string &name, const std::string &value) { out << "    --" << name << ": " << value << ";\n"; };
    property("client-width", pixels(layout::ClientWidth));
    property("client-height", pixels(layout::ClientHeight));
    const struct {
        const char *name;
        layout::Rect rect;
    } rects[] = {
        {"pic1", layout::Pic1},       {"pic2", layout::Pic2},     {"cmdjulia", layout::CmdJulia},
        {"lblcxcy", layout::LblCxCy}, {"label1", layout::Label1}, {"label2", layout::Label2},
        {"lblsito", layout::lblsito}, {"line2", layout::Line2},
    };
    // The entry's name is the prefix of four properties: "pic1" gives --pic1-left, --pic1-top,
    // --pic1-width and --pic1-height. A rectangle added to the table needs no other code here.
    for (const auto &[name, rect] : rects) {
        const std::string prefix = name;
        property(prefix + "-left", pixels(rect.Left));
        property(prefix + "-top", pixels(rect.Top));
        property(prefix + "-width", pixels(rect.Width));
        property(prefix + "-height", pixels(rect.Height));
    }
    property("picture-border", pixels(layout::PictureBorder));
    property("picture-inner", pixels(layout::Pic2Inner));
    property("button-edge", pixels(layout::CmdJuliaEdge));
    property("button-caption-margin", pixels(layout::CmdJuliaCaptionMargin));
    property("button-focus-inset", pixels(layout::CmdJuliaFocusInset));
    property("link-focus-ring", pixels(layout::LblsitoFocusRing));
    // The name goes in as it stands, with no quotes and no escaping.
    property("face", layout::FaceName);
    property("window-font-size", pixels(layout::WindowFontPixels));
    property("button-font-size", pixels(layout::CmdJuliaFontPixels));
    property("link-font-size", pixels(layout::LblsitoFontPixels));
    property("window-background", rgb(layout::WindowBackground));
    property("pic1-back", rgb(layout::Pic1Back));
    property("pic2-back", rgb(layout::Pic2Back));
    property("button-face", rgb(layout::CmdJuliaFace));
    property("parameter-colour", rgb(layout::LblCxCyColour));
    property("link-blue", rgb(layout::LblsitoBlue));
    property("line-colour", rgb(layout::Line2Colour));
    out << "}\n";
    return out.str();
}

// The element of each stop: it bears the control's name.
const char *stopElement(juliacatalogue::tabcycle::Stop stop)
{
    using juliacatalogue::tabcycle::Stop;
    // There is no default case, so a compiler that checks switches over enums can point out a stop
    // added without its element.
    switch (stop) {
    case Stop::Pic1:
        return "Pic1";
    case Stop::Pic2:
        return "Pic2";
    case Stop::CmdJulia:
        return "CmdJulia";
    case Stop::lblsito:
        return "lblsito";
    }
    // Reached only by a value that is none of the four stops; it would put '' into the tab order.
    return "";
}

// Writes the stops as a frozen JavaScript array of quoted element names, in the sequence of the
// form's own TabOrder.
std::string tabOrder()
{
    std::string order = "const JuliaTabOrder = Object.freeze([";
    // The last character written tells whether a comma is due: it is '[' only before the first
    // entry, and a quote after each one. A cycle of Pic1 and then CmdJulia would give ['Pic1',
    // 'CmdJulia'.
    for (const auto stop : juliacatalogue::tabcycle::TabOrder)
        order += std::string(order.back() == '[' ? "'" : ", '") + stopElement(stop) + "'";
    return order + "]);\n";
}

std::string codeConstants()
{
    // The script needs the enumerator's number, and the cast to int gives to_string a type it
    // takes.
    const auto key = [](FormKey k) { return std::to_string(static_cast<int>(k)); };
    std::ostringstream out;
    out << "// The form's key codes and mouse-button codes, as the form's build gives them.\n"
        << "const JuliaFormKeys = Object.freeze({ Left: " << key(FormKey::Left) << ", Right: " << key(FormKey::Right)
        << ", Up: " << key(FormKey::Up) << ", Down: " << key(FormKey::Down) << ", Enter: " << key(FormKey::Enter)
        << ", Space: " << key(FormKey::Space) << ", Other: " << key(FormKey::Other) << " });\n"
        << "const JuliaMouseButtons = Object.freeze({ Left: " << buttons::Left << ", Right: " << buttons::Right
        << ", Middle: " << buttons::Middle << ", Other: " << buttons::Other << " });\n"
        << "// The stops' elements in the order Tab walks them, as the form's cycle gives it.\n"
        << tabOrder();
    return out.str();
}

// Replaces the file at path with the text and returns whether that worked. Binary mode keeps each
// '\n' a single byte on every platform.
bool write(const char *path, const std::string &text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    // Closing flushes what is still buffered, so the test has to come after it: a failed open,
    // write or flush then all leave the stream false.
    out.close();
    if (!out)
        std::cerr << "pagefacts: cannot write " << path << '\n';
    return static_cast<bool>(out);
}

} // namespace

// The exit code tells the build what happened: 0 for a file written, 1 for a file that could not
// be read or written, 2 for wrong arguments.
int main(int argc, char **argv)
{
    const std::string kind = argc > 1 ? argv[1] : "";
    if (kind == "js" && argc == 3)
        return write(argv[2], codeConstants()) ? 0 : 1;
    // "js" with a wrong number of arguments ends here too, since it is not "css".
    if (kind != "css" || argc != 4) {
        std::cerr << "usage: pagefacts css IN OUT | pagefacts js OUT\n";
        return 2;
    }
    std::ifstream in(argv[2], std::ios::binary);
    // The extra parentheses round the first iterator keep this from being parsed as a function
    // declaration. These iterators read the buffer directly and leave the stream's flags alone, so
    // an empty sheet passes the test below, while a file that did not open fails it.
    const std::string sheet((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in) {
        std::cerr << "pagefacts: cannot read " << argv[2] << '\n';
        return 1;
    }
    // The sheet is wholly in memory before OUT is opened and emptied. As the :root rule comes
    // first, the sheet cannot rely on @charset or @import, which CSS honours only ahead of other
    // rules.
    return write(argv[3], layoutProperties() + sheet) ? 0 : 1;
}
