#pragma once

#include "stderrhold.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace juliacatalogue {

// What decides, at start-up, which window systems Qt tries and what each of
// them connects to: the environment and the command line as Qt reads them.
struct StartupEnvironment {
    QString qpaPlatform; // QT_QPA_PLATFORM
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString sessionType; // XDG_SESSION_TYPE
    QString xDisplay; // DISPLAY
    QString runtimeFolder; // XDG_RUNTIME_DIR, where Wayland sockets are
    QString platformOption; // -platform, over QT_QPA_PLATFORM
    QString displayOption; // -display, over DISPLAY
    QString pluginFolderOption; // -platformpluginpath, over QT_QPA_PLATFORM_PLUGIN_PATH

    // `arguments`: the program's own, as it received them, its name first.
    static StartupEnvironment fromProcess(const QStringList &arguments);
};

// The platforms Qt 6 tries, in its order: those -platform names, or else
// QT_QPA_PLATFORM (each without its arguments); otherwise Wayland first where
// a compositor is named (WAYLAND_DISPLAY, or a Wayland session), then X11.
QStringList platformsTried(const StartupEnvironment &environment);

// The socket a Wayland client connects to: WAYLAND_DISPLAY ("wayland-0"
// where it is not set) in the runtime folder, or as it is where it is a path.
// Empty where there is no runtime folder to look in.
QString waylandSocketOf(const StartupEnvironment &environment);

// The X display Qt connects to: -display, or else DISPLAY.
QString xDisplayOf(const StartupEnvironment &environment);

// What a display or compositor made of a connection.
enum class DisplayAnswer {
    Silent, // nothing there, or nothing that takes the connection
    Refuses, // it takes the connection and then refuses the client: authorization
    Accepts, // a client connects
    BadName, // the name cannot name a display
};

// What the start-up line is made from: the platforms Qt's plugins offer, and
// what each display or compositor answers.
struct StartupProbes {
    std::function<QStringList()> platforms; // as Qt names them
    std::function<DisplayAnswer(const QString &socket)> wayland; // a socket's path
    std::function<DisplayAnswer(const QString &display)> x; // ":N", "host:N"
};

// The probes of this machine: the plugin folders Qt reads, and connections
// to the sockets and displays named.
StartupProbes systemProbes(const StartupEnvironment &environment);

// The one line, without its line end, that says that no window can be
// opened: each platform tried, and what happened with it (its plugin
// missing, nothing to connect to, a display that does not answer or that
// refuses the connection).
QString startupFailureLine(const StartupEnvironment &environment, const StartupProbes &probes);

// Where Qt tried Wayland first, found no compositor's socket at all and
// opened the window on another platform: that is the usual way to X11, and
// Qt's warnings about the missing compositor say nothing the user needs.
bool waylandFellThroughQuietly(const StartupEnvironment &environment, const StartupProbes &probes,
                               const QString &platformStarted);

// The warnings a Wayland attempt without a compositor leaves: Qt's messages
// (their category and text) and the Wayland library's own line on standard
// error (without its line end).
bool isMissingCompositorMessage(const QString &category, const QString &text);
bool isMissingCompositorLine(const QString &line);

// The start-up line in use: made before the QApplication, it holds back the
// toolkit's messages while Qt connects to the display, and what the X and
// Wayland libraries write to standard error themselves. Should Qt fail to
// connect, the user gets one line of ours instead of the toolkit's abort,
// naming what was tried and what happened with each, and the program ends.
// Once connected() has run, whatever was held is passed on as it came.
class StartupFailure {
public:
    // `arguments`: the program's own, as it received them, before Qt takes
    // its own from them.
    explicit StartupFailure(const QStringList &arguments);
    ~StartupFailure();
    StartupFailure(const StartupFailure &) = delete;
    StartupFailure &operator=(const StartupFailure &) = delete;

    // Qt has connected: its own message handler back, and what was held
    // passed on, except the warnings of a Wayland attempt without a
    // compositor where Qt went on to another platform.
    void connected();

private:
    struct HeldMessage {
        QtMsgType type;
        QByteArray category;
        QString text;
    };

    // Qt's message handler while the line is held; fatal ends the program.
    static void holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text);
    [[noreturn]] void fail(const QMessageLogContext &context, const QString &text);
    void passOn(const QByteArray &written) const;

    QStringList m_arguments;
    QList<HeldMessage> m_messages;
    StderrHold m_stderrHold;
    QtMessageHandler m_standard = nullptr; // Qt's handler, from before ours
    bool m_holding = true;
};

} // namespace juliacatalogue
