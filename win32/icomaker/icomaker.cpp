// Makes the Windows icon from the program's XPM icon: one 16 x 16 image of
// 16 colours (4 bits a pixel) with its transparency mask, as an .ico file.
//     julia-catalogue-icomaker ICON.xpm ICON.ico
// A tool of the build machine, run while the Windows edition is built.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr int Side = 16; // pixels
constexpr int PaletteSize = 16;

std::vector<std::string> quotedLines(std::istream &in)
{
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find('"');
        const auto last = line.rfind('"');
        if (first != std::string::npos && last > first)
            lines.push_back(line.substr(first + 1, last - first - 1));
    }
    return lines;
}

void put16(std::string &out, unsigned value)
{
    out += static_cast<char>(value & 0xFFu);
    out += static_cast<char>((value >> 8) & 0xFFu);
}

void put32(std::string &out, std::uint32_t value)
{
    put16(out, value & 0xFFFFu);
    put16(out, value >> 16);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: julia-catalogue-icomaker ICON.xpm ICON.ico\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    const std::vector<std::string> lines = quotedLines(in);
    if (lines.empty()) {
        std::cerr << "icomaker: no XPM in " << argv[1] << "\n";
        return 1;
    }
    int width = 0, height = 0, colours = 0, perPixel = 0;
    std::istringstream(lines[0]) >> width >> height >> colours >> perPixel;
    if (width != Side || height != Side || perPixel != 1 || colours > PaletteSize
        || lines.size() < static_cast<std::size_t>(1 + colours + height)) {
        std::cerr << "icomaker: expected a 16 x 16 XPM of at most 16 colours, one character a pixel\n";
        return 1;
    }

    // Palette entry of each XPM character; None is transparent.
    std::map<char, int> entry;
    std::vector<std::uint32_t> palette; // 0x00RRGGBB
    char transparent = '\0';
    bool hasTransparent = false;
    for (int i = 0; i < colours; ++i) {
        const std::string &definition = lines[static_cast<std::size_t>(1 + i)];
        const char key = definition[0];
        const auto c = definition.find(" c ", 1);
        const std::string value = c == std::string::npos ? std::string() : definition.substr(c + 3);
        if (value.rfind("None", 0) == 0) {
            transparent = key;
            hasTransparent = true;
            continue;
        }
        if (value.size() < 7 || value[0] != '#') {
            std::cerr << "icomaker: colour '" << value << "' is not #RRGGBB\n";
            return 1;
        }
        entry[key] = static_cast<int>(palette.size());
        palette.push_back(static_cast<std::uint32_t>(std::stoul(value.substr(1, 6), nullptr, 16)));
    }
    palette.resize(PaletteSize, 0);

    std::string image;
    put32(image, 40); // BITMAPINFOHEADER
    put32(image, Side);
    put32(image, 2 * Side); // the colours and the mask
    put16(image, 1);
    put16(image, 4);
    for (int i = 0; i < 6; ++i)
        put32(image, 0);
    for (std::uint32_t rgb : palette) {
        image += static_cast<char>(rgb & 0xFFu);
        image += static_cast<char>((rgb >> 8) & 0xFFu);
        image += static_cast<char>((rgb >> 16) & 0xFFu);
        image += '\0';
    }
    // Rows bottom-up: 4-bit colours (8 bytes a row), then the mask (1 for
    // transparent, rows padded to 4 bytes).
    std::string mask;
    for (int y = Side - 1; y >= 0; --y) {
        const std::string &row = lines[static_cast<std::size_t>(1 + colours + y)];
        unsigned bits = 0;
        for (int x = 0; x < Side; ++x) {
            const char key = row[static_cast<std::size_t>(x)];
            const bool clear = hasTransparent && key == transparent;
            const int index = clear ? 0 : entry.at(key);
            if (x % 2 == 0)
                image += static_cast<char>(index << 4);
            else
                image.back() = static_cast<char>(image.back() | index);
            if (clear)
                bits |= 0x8000u >> x;
        }
        mask += static_cast<char>(bits >> 8);
        mask += static_cast<char>(bits & 0xFFu);
        mask += std::string(2, '\0');
    }
    image += mask;

    std::string file;
    put16(file, 0); // ICONDIR
    put16(file, 1);
    put16(file, 1);
    file += static_cast<char>(Side); // ICONDIRENTRY
    file += static_cast<char>(Side);
    file += static_cast<char>(PaletteSize);
    file += '\0';
    put16(file, 1);
    put16(file, 4);
    put32(file, static_cast<std::uint32_t>(image.size()));
    put32(file, 22);
    file += image;

    std::ofstream out(argv[2], std::ios::binary);
    out << file;
    return out ? 0 : 1;
}
