#include "buildsettings.h"
#include "commandline.h"
#include "desktopbound.h"
#include "form1.h"
#include "pageopener.h"
#include "startupfailure.h"
#include "windowsystem.h"

#include <QApplication>
#include <QByteArray>
#include <QList>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

// While the toolkit connects to the display, its messages are held back: if
// it cannot, the user gets one line of ours instead of the toolkit's abort,
// naming what was tried and what is missing.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

QList<HeldMessage> *heldMessages = nullptr;

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        using namespace juliacatalogue;
        const QString line = startupFailureLine(StartupEnvironment::fromProcess(), platformPluginInstalled);
        std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        std::_Exit(EXIT_FAILURE);
    }
    heldMessages->append({type, QByteArray(context.category), text});
}

} // namespace

int main(int argc, char *argv[])
{
    // --help, --version and mistakes are answered before any display is needed.
    if (const std::optional<int> status = juliacatalogue::answerCommandLine(argc, argv))
        return *status;

    QList<HeldMessage> held;
    heldMessages = &held;
    const QtMessageHandler standard = qInstallMessageHandler(holdStartupMessage);
    QApplication application(argc, argv);
    qInstallMessageHandler(standard);
    heldMessages = nullptr;
    for (const HeldMessage &message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }

    QApplication::setApplicationName(QStringLiteral("julia-catalogue"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(juliacatalogue::AppId));

    auto window = std::make_unique<juliacatalogue::Form1>(std::make_unique<juliacatalogue::DesktopPageOpener>());
    // No larger than the screens together, on any window system.
    new juliacatalogue::DesktopBound(window.get());
    window->show();
    const int status = application.exec();
    window.reset();
    if (juliacatalogue::windowSystemOf(QGuiApplication::platformName()) == juliacatalogue::WindowSystem::Wayland) {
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
