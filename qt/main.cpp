#include "buildsettings.h"
#include "commandline.h"
#include "desktopbound.h"
#include "form1.h"
#include "pageopener.h"
#include "startupfailure.h"
#include "stderrhold.h"
#include "windowsystem.h"

#include <QApplication>
#include <QByteArray>
#include <QList>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

namespace {

using namespace juliacatalogue;

// While the toolkit connects to the display, its messages are held back, and
// so is what the X and Wayland libraries write to standard error themselves:
// if it cannot connect, the user gets one line of ours instead of the
// toolkit's abort, naming what was tried and what happened with each.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

struct Startup {
    QStringList arguments; // as the program received them, before Qt takes its own
    QList<HeldMessage> messages;
    StderrHold *stderrHold = nullptr;
    QtMessageHandler standard = nullptr; // Qt's handler, from before ours
};

Startup *startup = nullptr;

void holdStartupMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        const StartupEnvironment environment = StartupEnvironment::fromProcess(startup->arguments);
        // The probes' own complaints (XCB's) are still held, and dropped.
        const QString line = startupFailureLine(environment, systemProbes(environment));
        const QByteArray written = startup->stderrHold->release();
        // Asked for Qt's own account of its plugins, the user gets it first.
        if (qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS") && startup->standard != nullptr) {
            std::fwrite(written.constData(), 1, static_cast<std::size_t>(written.size()), stderr);
            for (const HeldMessage &message : startup->messages) {
                const QMessageLogContext held(nullptr, 0, nullptr, message.category.constData());
                startup->standard(message.type, held, message.text);
            }
            startup->standard(QtWarningMsg, context, text);
        }
        std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
        std::_Exit(EXIT_FAILURE);
    }
    startup->messages.append({type, QByteArray(context.category), text});
}

// Passes on what was held while Qt connected, except the warnings of a
// Wayland attempt without a compositor where Qt went on to another platform.
void passOnHeld(const Startup &held, const QByteArray &written)
{
    const StartupEnvironment environment = StartupEnvironment::fromProcess(held.arguments);
    const bool quiet
        = waylandFellThroughQuietly(environment, systemProbes(environment), QGuiApplication::platformName());
    QByteArray kept;
    for (const QByteArray &line : written.split('\n'))
        if (!(quiet && isMissingCompositorLine(QString::fromLocal8Bit(line))))
            kept += line + '\n';
    kept.chop(1); // split() gave one piece more than there were line ends
    std::fwrite(kept.constData(), 1, static_cast<std::size_t>(kept.size()), stderr);
    for (const HeldMessage &message : held.messages) {
        if (quiet && isMissingCompositorMessage(QString::fromLatin1(message.category), message.text))
            continue;
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    // --help, --version and mistakes are answered before any display is needed.
    if (const std::optional<int> status = answerCommandLine(argc, argv))
        return *status;

    Startup held;
    for (int i = 0; i < argc; ++i)
        held.arguments.append(QString::fromLocal8Bit(argv[i]));
    StderrHold stderrHold;
    held.stderrHold = &stderrHold;
    startup = &held;
    const QtMessageHandler standard = qInstallMessageHandler(holdStartupMessage);
    held.standard = standard;
    QApplication application(argc, argv);
    qInstallMessageHandler(standard);
    startup = nullptr;
    passOnHeld(held, stderrHold.release());

    QApplication::setApplicationName(QStringLiteral("julia-catalogue"));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(AppId));

    auto window = std::make_unique<Form1>(std::make_unique<DesktopPageOpener>());
    // No larger than the screens together, on any window system.
    new DesktopBound(window.get());
    window->show();
    const int status = QApplication::exec();
    window.reset();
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
