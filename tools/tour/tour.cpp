// Shows the program at work without a screen: starts it on a virtual display
// (or the current one), presses (88, 88) on the catalogue, presses the button
// and saves a screenshot of the window once the Julia picture is drawn.
//
//     julia-catalogue-tour PROGRAM OUTPUT.png

#include "captions.h"
#include "launch.h"
#include "windowlayout.h"

#include <qtestsupport_core.h>

#include <cstdio>
#include <exception>

namespace {

using juliacatalogue::RestingCaptionPrefix;
using juliacatalogue::xsession::LaunchedProgram;
using juliacatalogue::xsession::LaunchOptions;
namespace layout = juliacatalogue::windowlayout;

constexpr QPoint PressPoint(88, 88); // in the catalogue's pixels
constexpr int DrawingTimeoutMs = 20000;
constexpr int RestingGrabs = 5; // grabs in a row that show the same window, some 10 ms apart

// The run is over once Pic2 shows some colour and its progress row, red up
// to the current column while the run lasts, is black again.
bool drawingComplete(const QImage &shot)
{
    const auto at = [&](int x, int y) { return shot.pixel(layout::Pic2Origin + QPoint(x, y)) & 0xFFFFFFu; };
    constexpr int ProgressRow = layout::PictureSide - 5;
    for (int x = 0; x < layout::PictureSide; ++x)
        if (at(x, ProgressRow) != 0)
            return false;
    for (int y = 0; y < layout::PictureSide; ++y)
        for (int x = 0; x < layout::PictureSide; ++x)
            if (at(x, y) != 0)
                return true;
    return false;
}

int tour(const QString &program, const QString &output)
{
    LaunchOptions options;
    options.program = program;
    options.display = qEnvironmentVariable("DISPLAY"); // empty: a virtual one
    options.runtimeFolder = qEnvironmentVariable("XDG_RUNTIME_DIR"); // empty: a temporary one
    options.channels = QProcess::ForwardedErrorChannel;
    LaunchedProgram app(options);

    const QPoint press = app.root(layout::Pic1Origin + PressPoint);
    app.session().click(press.x(), press.y());
    const QPoint button = app.root(layout::CmdJuliaCentre);
    app.session().click(button.x(), button.y());

    QImage shot;
    const bool drawn = QTest::qWaitFor(
        [&] {
            shot = app.grab();
            return app.title().startsWith(RestingCaptionPrefix) && drawingComplete(shot);
        },
        DrawingTimeoutMs);
    if (!drawn) {
        std::fprintf(stderr, "tour: the Julia picture did not appear\n");
        return 1;
    }
    // Then the window at rest: whatever the program still paints after the
    // run is on the screen too, once it has stopped changing over several
    // grabs in a row.
    int unchanged = 0;
    const bool resting = QTest::qWaitFor(
        [&] {
            const QImage now = app.grab();
            unchanged = now == shot ? unchanged + 1 : 0;
            shot = now;
            return unchanged >= RestingGrabs;
        },
        DrawingTimeoutMs);
    if (!resting) {
        std::fprintf(stderr, "tour: the window did not come to rest\n");
        return 1;
    }
    if (!shot.save(output, "PNG")) {
        std::fprintf(stderr, "tour: cannot write %s\n", qPrintable(output));
        return 1;
    }
    std::printf("Screenshot of the window: %s\n", qPrintable(output));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: julia-catalogue-tour PROGRAM OUTPUT.png\n");
        return 2;
    }
    try {
        return tour(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tour: %s\n", e.what());
        return 1;
    }
}
