// Shows the program at work without a screen: starts it on a virtual display
// (or the current one), presses (88, 88) on the catalogue, presses the button
// and saves a screenshot of the window once the Julia picture is drawn.
//
//     julia-catalogue-tour PROGRAM OUTPUT.png

#include "launch.h"
#include "virtualdisplay.h"
#include "xsession.h"

#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>
#include <thread>

using namespace std::chrono_literals;
using juliacatalogue::xsession::VirtualDisplay;
using juliacatalogue::xsession::XSession;

namespace {

constexpr int PicBorder = 2; // pixels
// In client coordinates the inside of this picture starts at (250, 2), and the button's centre
// below is (524, 36).
const QPoint Pic2Origin(248 + PicBorder, PicBorder);
const QPoint ButtonCentre(480 + 44, 36);
const QString TitlePrefix = QStringLiteral("Cataloga gli insiemi di Julia");

// A single pixel with some red is enough. The scan covers x 250 to 469 and y 2 to 221, so the shot
// has to reach that far.
bool pic2HasColour(const QImage &shot)
{
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 220; ++x)
            if (qRed(shot.pixel(Pic2Origin.x() + x, Pic2Origin.y() + y)) != 0)
                return true;
    return false;
}

int tour(const QString &program, const QString &output)
{
    // Declared before the process and the X connection, so that it is destroyed after them and the
    // server outlives its clients. It stays null when DISPLAY names a server already.
    std::unique_ptr<VirtualDisplay> virtualDisplay;
    QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty()) {
        virtualDisplay = std::make_unique<VirtualDisplay>(1024, 768);
        display = QString::fromStdString(virtualDisplay->name());
    }

    QTemporaryDir runtimeDir; // Qt wants a private runtime folder
    QProcess app;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR", runtimeDir.path());
    app.setProcessEnvironment(juliacatalogue::xsession::xcbEnvironment(display, runtime));
    // Only the program's error output is passed on; its standard output does not mix with the
    // message printed at the end.
    app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    app.start(program, {});
    if (!app.waitForStarted(10000)) {
        std::fprintf(stderr, "tour: cannot start %s\n", qPrintable(program));
        return 1;
    }

    XSession x(display);
    const auto window = x.waitForWindow(TitlePrefix, 20s);
    if (!window) {
        std::fprintf(stderr, "tour: the window did not appear\n");
        app.kill();
        app.waitForFinished();
        return 1;
    }
    // A viewable window need not have painted itself or be ready for input yet.
    std::this_thread::sleep_for(300ms);
    const QRect client = x.geometry(*window);
    // Root position of the press: for a client area at (100, 50) it is (100 + 2 + 88, 50 + 2 + 88)
    // = (190, 140).
    x.click(client.x() + PicBorder + 88, client.y() + PicBorder + 88);
    std::this_thread::sleep_for(100ms);
    x.click(client.x() + ButtonCentre.x(), client.y() + ButtonCentre.y());

    QImage shot;
    // 200 rounds of 50 ms wait about 10 seconds at least. When they run out, the last shot is
    // saved all the same.
    for (int attempt = 0; attempt < 200; ++attempt) {
        std::this_thread::sleep_for(50ms);
        shot = x.grab(*window);
        if (x.title(*window).startsWith(TitlePrefix) && pic2HasColour(shot))
            break;
    }
    x.moveTo(client.x() + client.width() + 50, client.y() + client.height() + 50);
    // The result is kept until the program has ended, so that a failed save does not leave it
    // running.
    const bool saved = shot.save(output, "PNG");
    app.terminate();
    if (!app.waitForFinished(5000)) {
        app.kill();
        app.waitForFinished();
    }
    if (!saved) {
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
    // VirtualDisplay and XSession report failure by throwing; it ends here as exit code 1, while 2
    // stands for wrong usage.
    try {
        return tour(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "tour: %s\n", e.what());
        return 1;
    }
}
