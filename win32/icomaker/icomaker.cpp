// Makes the Windows icon from the program's XPM icon, as an .ico file: an
// image for each size Windows asks for (16, 24, 32, 48 and 256 pixels), each
// of 16 colours (4 bits a pixel) with its transparency mask. Each is the 16 x
// 16 picture made larger by whole blocks of pixels, so that it stays sharp:
// 2, 3 and 16 times for 32, 48 and 256; at 24, which no whole block fills,
// the picture as it is, centred with a clear margin.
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
constexpr int Sizes[] = {16, 24, 32, 48, 256}; // pixels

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

    // Each size's image: the palette index of each of its pixels, or -1
    // where it is clear.
    const auto pictureIndex = [&](int x, int y) {
        const char key = lines[static_cast<std::size_t>(1 + colours + y)][static_cast<std::size_t>(x)];
        return hasTransparent && key == transparent ? -1 : entry.at(key);
    };
    std::vector<std::string> images;
    for (const int side : Sizes) {
        const int block = side % Side == 0 ? side / Side : 1;
        const int margin = (side - Side * block) / 2;
        const auto index = [&](int x, int y) {
            if (x < margin || y < margin || x >= margin + Side * block || y >= margin + Side * block)
                return -1;
            return pictureIndex((x - margin) / block, (y - margin) / block);
        };
        std::string image;
        put32(image, 40); // BITMAPINFOHEADER
        put32(image, static_cast<std::uint32_t>(side));
        put32(image, static_cast<std::uint32_t>(2 * side)); // the colours and the mask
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
        // Rows bottom-up, each padded to 4 bytes: 4-bit colours, then the
        // mask (1 for clear).
        const std::size_t colourRow = (static_cast<std::size_t>(side) * 4 + 31) / 32 * 4;
        const std::size_t maskRow = (static_cast<std::size_t>(side) + 31) / 32 * 4;
        std::string mask;
        for (int y = side - 1; y >= 0; --y) {
            std::string row(colourRow, '\0');
            std::string bits(maskRow, '\0');
            for (int x = 0; x < side; ++x) {
                const int i = index(x, y);
                const auto at = static_cast<std::size_t>(x);
                if (i < 0)
                    bits[at / 8] = static_cast<char>(bits[at / 8] | (0x80 >> (x % 8)));
                else
                    row[at / 2] = static_cast<char>(row[at / 2] | (x % 2 == 0 ? i << 4 : i));
            }
            image += row;
            mask += bits;
        }
        image += mask;
        images.push_back(image);
    }

    std::string file;
    put16(file, 0); // ICONDIR
    put16(file, 1);
    put16(file, static_cast<unsigned>(images.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // ICONDIRENTRY; a side of 256 is written as 0.
        file += static_cast<char>(Sizes[i] & 0xFF);
        file += static_cast<char>(Sizes[i] & 0xFF);
        file += static_cast<char>(PaletteSize);
        file += '\0';
        put16(file, 1);
        put16(file, 4);
        put32(file, static_cast<std::uint32_t>(images[i].size()));
        put32(file, offset);
        offset += static_cast<std::uint32_t>(images[i].size());
    }
    for (const std::string &image : images)
        file += image;

    std::ofstream out(argv[2], std::ios::binary);
    out << file;
    return out ? 0 : 1;
}
