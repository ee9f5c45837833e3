// Writes what the desktop program shows, computed by the core as built for
// this machine, for the browser tests to compare the web page with: the
// catalogue, Pic2 after the presses of a table and the button, and what each
// picture check of the editions' scenarios expects.
//
//   web_desktop_pictures PRESSES SCENARIOS OUTPUT_FOLDER
//
// Each picture is a file of RGBA bytes, rows top to bottom, as a canvas's
// getImageData gives them: catalogue.rgba, julia-X-Y.rgba, julia-none.rgba,
// and scenario-NAME-N.rgba for the check that is step N (from 0) of a
// scenario. Beside each julia-X-Y.rgba, label-X-Y.txt holds the text that the
// desktop's parameter label shows after that press, with the decimal point
// (UTF-8, carriage returns as the core gives them).
//
//   web_desktop_pictures PRESSES SCENARIOS OUTPUT_FOLDER [MORE_PRESSES...]

#include "catalogue.h"
#include "juliapicture.h"
#include "parametermapping.h"
#include "parametertext.h"
#include "scenarios.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using juliacatalogue::Picture;

bool writeRgba(const std::filesystem::path &file, const Picture &picture)
{
    std::vector<char> bytes;
    bytes.reserve(static_cast<std::size_t>(picture.width * picture.height) * 4);
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            const juliacatalogue::Colour c = picture.at(x, y);
            bytes.insert(bytes.end(),
                         {static_cast<char>(c.red()), static_cast<char>(c.green()), static_cast<char>(c.blue()),
                          static_cast<char>(255)});
        }
    }
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4) {
        std::cerr << "usage: web_desktop_pictures PRESSES SCENARIOS OUTPUT_FOLDER [MORE_PRESSES...]\n";
        return 2;
    }
    const std::filesystem::path folder = argv[3];
    std::filesystem::create_directories(folder);

    bool written = writeRgba(folder / "catalogue.rgba", juliacatalogue::BuildCataloguePicture());
    std::vector<const char *> tables{argv[1]};
    tables.insert(tables.end(), argv + 4, argv + argc);
    for (const char *table : tables) {
        std::ifstream presses(table);
        if (!presses) {
            std::cerr << "web_desktop_pictures: cannot read " << table << '\n';
            return 1;
        }
        std::string line;
        while (std::getline(presses, line)) {
            std::istringstream fields(line);
            std::string how;
            if (!(fields >> how) || how.front() == '#')
                continue;
            int x = 0, y = 0;
            std::string name = "julia-none.rgba";
            std::optional<float> pressX, pressY;
            if (fields >> x >> y) {
                const std::string at = std::to_string(x) + "-" + std::to_string(y);
                name = "julia-" + at + ".rgba";
                pressX = static_cast<float>(x);
                pressY = static_cast<float>(y);
                const auto c = juliacatalogue::ParameterFromPoint(*pressX, *pressY, 220.0f, 220.0f);
                std::ofstream label(folder / ("label-" + at + ".txt"), std::ios::binary);
                label << juliacatalogue::ParameterText(c.Cx, c.Cy, ".");
                written = static_cast<bool>(label) && written;
            }
            written
                = writeRgba(folder / name, juliacatalogue::testing::juliaPictureForPress(pressX, pressY)) && written;
        }
    }

    using juliacatalogue::testing::scenarios::Step;
    for (const auto &scenario : juliacatalogue::testing::scenarios::readTable(argv[2]))
        for (std::size_t i = 0; i < scenario.steps.size(); ++i)
            if (scenario.steps[i].kind == Step::Kind::Pic1 || scenario.steps[i].kind == Step::Kind::Pic2)
                written = writeRgba(folder / ("scenario-" + scenario.name + "-" + std::to_string(i) + ".rgba"),
                                    scenario.steps[i].expected)
                    && written;

                // Which machine computed them, for the tests' report.
#if defined(__x86_64__)
    const char *machine = "x86-64";
#elif defined(__aarch64__)
    const char *machine = "aarch64";
#else
    const char *machine = "other";
#endif
    std::ofstream(folder / "machine.txt") << machine << '\n';
    if (!written) {
        std::cerr << "web_desktop_pictures: cannot write into " << folder << '\n';
        return 1;
    }
    return 0;
}
