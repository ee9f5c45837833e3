#include "buildsettings.h"
#include "commandline.h"
#include "desktopbound.h"
#include "form1.h"
#include "pageopener.h"
#include "startupfailure.h"
#include "windowsystem.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using namespace juliacatalogue;

QStringList argumentsOf(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

// The program's end once its window has closed, with the status Qt's loop
// returned.
int endOfRun(int status)
{
    if (windowSystemOf(QGuiApplication::platformName()) == WindowSystem::Wayland) {
        // Qt 6.4 can hang while it closes its Wayland connection. Its main
        // event thread may end while a read that the main thread prepared
        // for it is still outstanding; its frame-event thread then waits in
        // wl_display_read_events for that read for ever, and the main thread
        // waits for that thread. A message from the compositor in that short
        // span sets it off; a focus change just before the close makes one
        // likely whenever a widget holds the keyboard focus, as in any
        // window with a control (a bare window with one push button hangs
        // too). The window is gone and nothing is left to save, so the
        // process ends here; the compositor drops the connection.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}

} // namespace

int main(int argc, char *argv[])
{
    // --help, --version and mistakes are answered before any display is needed.
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;

    StartupFailure startupFailure(argumentsOf(argc, argv));
    QApplication application(argc, argv);
    startupFailure.connected();

    QApplication::setApplicationName(QStringLiteral("julia-catalogue"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppId));

    auto window = std::make_unique<Form1>(std::make_unique<DesktopPageOpener>());
    // No larger than the screens together, on any window system.
    new DesktopBound(window.get());
    window->show();
    const int status = QApplication::exec();
    window.reset();
    return endOfRun(status);
}
