// Run when the program is built: makes the catalogue picture from its content
// rule and writes it as C++ source, the pixels as the window shows them (one
// 32-bit word per pixel, row by row), so that start-up has nothing to compute.
//
//   julia-catalogue-tablemaker OUTPUT.cpp
#include "catalogue.h"
#include "pictureimage.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    using namespace juliacatalogue;
    if (argc != 2) {
        std::fputs("usage: julia-catalogue-tablemaker OUTPUT.cpp\n", stderr);
        return 2;
    }
    const QImage image = toImage(BuildCataloguePicture());
    std::FILE *out = std::fopen(argv[1], "w");
    if (!out)
        return 1;
    std::fprintf(out,
                 "// Made from the catalogue's content rule by julia-catalogue-tablemaker when the\n"
                 "// program was built.\n"
                 "#include \"cataloguetable.h\"\n\n"
                 "namespace juliacatalogue {\n\n"
                 "alignas(16) const std::uint32_t CatalogueTable[CatalogueSize * CatalogueSize] = {\n");
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            std::fprintf(out, "%s0x%08x,", x % 8 == 0 ? "\n    " : " ", static_cast<unsigned>(line[x]));
    }
    std::fprintf(out, "\n};\n\n} // namespace juliacatalogue\n");
    return std::fclose(out) == 0 ? 0 : 1;
}
