// Start-up of the Windows edition under Wine, against the least Win32
// window, in turn round after round on one X server (not in ctest):
//     wine_startup_bench PROGRAM.exe BARE_WINDOW.exe [ROUNDS]
// From the start of the process to the first frame that is complete on the
// screen: the catalogue and the black Julia picture exact, for the program;
// the grey client area, for the bare window. Then from the request to close
// to the end of the process, with no window manager: the bare window takes
// its window down first, which Wine's X11 driver follows by waiting up to
// 2 s for a window manager's answer; the program ends with its window up.
// Prints the medians in ms.
#include "catalogue.h"
#include "winesession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace juliacatalogue;

bool catalogueShown(const QImage &shown, const Picture &catalogue)
{
    if (shown.width() < 572 || shown.height() < 334)
        return false;
    for (int x = 0; x < 220; ++x)
        for (int y = 0; y < 220; ++y) {
            const Colour c = catalogue.at(x, y);
            if ((shown.pixel(2 + x, 2 + y) & 0xFFFFFFu)
                    != static_cast<unsigned>(qRgb(c.red(), c.green(), c.blue()) & 0xFFFFFF)
                || (shown.pixel(250 + x, 2 + y) & 0xFFFFFFu) != 0u)
                return false;
        }
    return (shown.pixel(476, 100) & 0xFFFFFFu) == 0xC0C0C0u;
}

bool greyShown(const QImage &shown)
{
    return shown.width() >= 572 && (shown.pixel(300, 200) & 0xFFFFFFu) == 0xC0C0C0u;
}

// From the start to the first complete frame, and from the request to close
// (the window manager's WM_DELETE_WINDOW, as the close button sends it, with
// no window manager here) to the end of the process.
struct Times {
    double shown;
    double closed;
};

Times startUp(winetest::WineSession &session, const QString &program, bool catalogue, const Picture &picture)
{
    QElapsedTimer clock;
    clock.start();
    auto process = session.start(program);
    double shownAt = -1.0;
    unsigned long window = 0;
    while (clock.elapsed() < 60'000) {
        if (!window) {
            if (const auto found = session.x().waitForWindow(QStringLiteral("Cataloga gli insiemi di Julia"),
                                                             std::chrono::milliseconds(1)))
                window = *found;
            continue;
        }
        const QImage shown = session.x().grab(window);
        if (catalogue ? catalogueShown(shown, picture) : greyShown(shown)) {
            shownAt = static_cast<double>(clock.nsecsElapsed()) / 1e6;
            break;
        }
    }
    QElapsedTimer closing;
    closing.start();
    if (window)
        session.x().closeWindow(window);
    if (!process->waitForFinished(15'000))
        process->kill();
    process->waitForFinished();
    return {shownAt, static_cast<double>(closing.nsecsElapsed()) / 1e6};
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1.0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: wine_startup_bench PROGRAM.exe BARE_WINDOW.exe [ROUNDS]\n");
        return 2;
    }
    const int rounds = argc > 3 ? std::max(1, std::atoi(argv[3])) : 11;
    const Picture catalogue = BuildCataloguePicture();
    winetest::WineSession session;
    std::vector<double> program, bare, programClose, bareClose;
    startUp(session, QString::fromLocal8Bit(argv[1]), true, catalogue); // caches warm
    for (int round = 0; round < rounds; ++round) {
        const Times b = startUp(session, QString::fromLocal8Bit(argv[2]), false, catalogue);
        const Times p = startUp(session, QString::fromLocal8Bit(argv[1]), true, catalogue);
        bare.push_back(b.shown);
        bareClose.push_back(b.closed);
        program.push_back(p.shown);
        programClose.push_back(p.closed);
    }
    const double p = median(program), b = median(bare);
    std::printf("start-up to the first complete frame: program %.1f ms, bare window %.1f ms, %.2f x (median of %d)\n",
                p, b, p / b, rounds);
    std::printf("closed to ended, no window manager: program %.1f ms, bare window %.1f ms (median of %d)\n",
                median(programClose), median(bareClose), rounds);
    return 0;
}
