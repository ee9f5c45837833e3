/*
 * Holds back Qt's messages and the text written to stderr while the application connects to a
 * display, then either explains a failure or passes the held output on. Construction installs the
 * message handler; a fatal message leads to fail(), which prints one line with a reason for each
 * platform tried and ends the process. Otherwise connected(), called once the application exists,
 * restores the earlier handler and replays what was held, less the Wayland complaints that a quiet
 * fall to a later platform makes pointless. The handler reaches its object through one file-wide
 * pointer, so only one StartupFailure may hold at a time.
 */
#include "startupfailure.h"

#include "commandline.h"
#include "displayprobe.h"
#include "windowsystem.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace juliacatalogue {

namespace {

QString environmentValue(const char *name)
{
    return qEnvironmentVariable(name);
}

QString quoted(const QString &text)
{
    return QStringLiteral("\u00AB") + text + QStringLiteral("\u00BB");
}

const QString DefaultWaylandDisplay = QStringLiteral("wayland-0"); // libwayland's, where none is named

// The checks run from the nearest cause outwards: plugin, socket path, then the compositor itself,
// so a probe is made only when the plugin is there and a path can be formed.
QString waylandClause(const QString &platform, const StartupEnvironment &environment, const StartupProbes &probes,
                      const QStringList &installed)
{
    const QString clause = QStringLiteral("Provato Wayland: ");
    if (!installed.contains(platform)) {
        if (platform == QLatin1String("wayland"))
            return clause + QStringLiteral("manca il modulo Wayland di Qt (pacchetto qt6-wayland).");
        return clause + QStringLiteral("manca il modulo ") + quoted(platform)
            + QStringLiteral(" di Qt (pacchetto qt6-wayland).");
    }
    const QString socket = waylandSocketOf(environment);
    if (socket.isEmpty())
        return clause + QStringLiteral("nessun compositore Wayland (XDG_RUNTIME_DIR non \u00E8 impostata).");
    switch (probes.wayland(socket)) {
    case DisplayAnswer::Accepts:
        return clause + QStringLiteral("il compositore Wayland su ") + quoted(socket)
            + QStringLiteral(" risponde, ma Qt non riesce a usarlo.");
    case DisplayAnswer::Silent:
    case DisplayAnswer::Refuses:
    case DisplayAnswer::BadName:
        break;
    }
    // Here the default name was probed; the text names the unset variable rather than a socket the
    // user never chose.
    if (environment.waylandDisplay.isEmpty())
        return clause + QStringLiteral("nessun compositore Wayland (WAYLAND_DISPLAY non \u00E8 impostata).");
    return clause + QStringLiteral("nessun compositore Wayland risponde su ") + quoted(socket) + QLatin1Char('.');
}

QString xClause(const StartupEnvironment &environment, const StartupProbes &probes, const QStringList &installed)
{
    const QString clause = QStringLiteral("Provato X11: ");
    if (!installed.contains(QStringLiteral("xcb")))
        return clause + QStringLiteral("manca il modulo X11 di Qt (pacchetto libqt6gui6).");
    const QString display = xDisplayOf(environment);
    if (display.isEmpty())
        return clause + QStringLiteral("nessun display X (DISPLAY non \u00E8 impostata).");
    // Where the name comes from, when it is not the usual DISPLAY.
    const QString named = QStringLiteral("il display X ") + quoted(display)
        + (environment.displayOption.isEmpty() ? QString() : QStringLiteral(" (dall'opzione -display)"));
    switch (probes.x(display)) {
    case DisplayAnswer::BadName:
        return clause + QStringLiteral("il nome ") + quoted(display) + QStringLiteral(" non \u00E8 un display X.");
    case DisplayAnswer::Refuses:
        return clause + named
            + QStringLiteral(" risponde, ma rifiuta la connessione: manca l'autorizzazione o non \u00E8 valida"
                             " (il cookie del file XAUTHORITY).");
    case DisplayAnswer::Accepts:
        return clause + named + QStringLiteral(" risponde, ma Qt non riesce a usarlo.");
    case DisplayAnswer::Silent:
        break;
    }
    return clause + named + QStringLiteral(" non risponde.");
}

QString otherClause(const QString &platform, const QStringList &installed)
{
    const QString clause = QStringLiteral("Provata la piattaforma ") + quoted(platform) + QStringLiteral(": ");
    if (installed.contains(platform))
        return clause + QStringLiteral("non si avvia.");
    // With nothing installed the list in the last sentence would be blank, so this case has its
    // own wording.
    if (installed.isEmpty())
        return clause + QStringLiteral("manca il suo modulo di Qt, e non c'\u00E8 alcun modulo di piattaforma.");
    return clause + QStringLiteral("manca il suo modulo di Qt (ci sono: ") + installed.join(QStringLiteral(", "))
        + QStringLiteral(").");
}

} // namespace

StartupEnvironment StartupEnvironment::fromProcess(const QStringList &arguments)
{
    const ToolkitOptions options = toolkitOptions(arguments);
    return {environmentValue("QT_QPA_PLATFORM"),
            environmentValue("WAYLAND_DISPLAY"),
            environmentValue("XDG_SESSION_TYPE"),
            environmentValue("DISPLAY"),
            environmentValue("XDG_RUNTIME_DIR"),
            options.platform,
            options.display,
            options.platformPluginPath};
}

// The command-line option outranks QT_QPA_PLATFORM, and either replaces the automatic choice
// entirely. With neither, a Wayland display or session type puts wayland ahead of xcb, so the
// result is wayland, xcb; otherwise it is xcb alone.
QStringList platformsTried(const StartupEnvironment &environment)
{
    const QString named = !environment.platformOption.isEmpty() ? environment.platformOption : environment.qpaPlatform;
    QStringList tried;
    if (!named.isEmpty()) {
        // Each entry is cut at its first colon, which drops plugin arguments: "wayland;xcb:a=b"
        // gives wayland and xcb. A value of just ";" gives an empty list, with no fallback to xcb.
        for (const QString &entry : named.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            tried.append(entry.section(QLatin1Char(':'), 0, 0));
        return tried;
    }
    if (!environment.waylandDisplay.isEmpty() || environment.sessionType == QLatin1String("wayland"))
        tried.append(QStringLiteral("wayland"));
    tried.append(QStringLiteral("xcb")); // also Qt's default, where nothing else is named
    return tried;
}

// An absolute name stands as it is; any other is taken relative to the runtime folder, so
// wayland-1 with /run/user/1000 gives /run/user/1000/wayland-1. An empty result means no path can
// be formed, and callers test for it before probing.
QString waylandSocketOf(const StartupEnvironment &environment)
{
    QString name = environment.waylandDisplay.isEmpty() ? DefaultWaylandDisplay : environment.waylandDisplay;
    if (name.startsWith(QLatin1Char('/')))
        return name;
    if (environment.runtimeFolder.isEmpty())
        return {};
    return environment.runtimeFolder + QLatin1Char('/') + name;
}

QString xDisplayOf(const StartupEnvironment &environment)
{
    return environment.displayOption.isEmpty() ? environment.xDisplay : environment.displayOption;
}

StartupProbes systemProbes(const StartupEnvironment &environment)
{
    // Qt looks in the folder -platformpluginpath or QT_QPA_PLATFORM_PLUGIN_PATH
    // names, then in the "platforms" folder of each library path.
    QStringList folders;
    if (!environment.pluginFolderOption.isEmpty())
        folders.append(environment.pluginFolderOption);
    else if (const QString own = environmentValue("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        folders.append(own);
    for (const QString &path : QCoreApplication::libraryPaths())
        folders.append(path + QStringLiteral("/platforms"));
    // The folder list is captured by value, because the lambda is called after this function's
    // local list is gone.
    return {[folders] { return platformPluginNames(folders); }, probeWaylandSocket, probeXDisplay};
}

QString startupFailureLine(const StartupEnvironment &environment, const StartupProbes &probes)
{
    const QStringList installed = probes.platforms();
    QString line = QStringLiteral("julia-catalogue: la finestra non pu\u00F2 essere aperta.");
    for (const QString &platform : platformsTried(environment)) {
        QString clause;
        if (windowSystemOf(platform) == WindowSystem::Wayland)
            clause = waylandClause(platform, environment, probes, installed);
        else if (windowSystemOf(platform) == WindowSystem::X11)
            clause = xClause(environment, probes, installed);
        else
            clause = otherClause(platform, installed);
        line += QLatin1Char(' ') + clause;
    }
    return line;
}

// True when Wayland came before the platform that started and nothing answered there, so its
// complaints need not reach the user. Any other answer from the socket gives false, and the
// messages stay visible.
bool waylandFellThroughQuietly(const StartupEnvironment &environment, const StartupProbes &probes,
                               const QString &platformStarted)
{
    if (windowSystemOf(platformStarted) == WindowSystem::Wayland)
        return false;
    const QStringList tried = platformsTried(environment);
    const qsizetype started = tried.indexOf(platformStarted);
    // -1 means the started platform is not in the list, 0 that nothing was tried before it. With
    // wayland, xcb tried and xcb started, the index is 1 and the loop looks at wayland alone.
    if (started <= 0)
        return false;
    for (qsizetype i = 0; i < started; ++i)
        if (windowSystemOf(tried[i]) == WindowSystem::Wayland) {
            // The first Wayland entry decides; without a socket path there is nothing to probe,
            // which counts as no compositor.
            const QString socket = waylandSocketOf(environment);
            return socket.isEmpty() || probes.wayland(socket) == DisplayAnswer::Silent;
        }
    return false;
}

bool isMissingCompositorMessage(const QString &category, const QString &text)
{
    // Qt 6.4: "Failed to create wl_display (No such file or directory)", in a
    // category without a name, and "Could not load the Qt platform plugin
    // "wayland" in "" even though it was found."
    if (category.isEmpty() || category == QLatin1String("qt.qpa.wayland"))
        return text.startsWith(QLatin1String("Failed to create wl_display"));
    // The prefix ends without a closing quote, so plugin names that begin with wayland, such as
    // wayland-egl, match too.
    if (category == QLatin1String("qt.qpa.plugin"))
        return text.startsWith(QLatin1String("Could not load the Qt platform plugin \"wayland"));
    return false;
}

bool isMissingCompositorLine(const QString &line)
{
    return line == QLatin1String("error: XDG_RUNTIME_DIR is invalid or not set in the environment.");
}

namespace {

// The one line held at a time: Qt's message handler is a plain function.
StartupFailure *holding = nullptr;

} // namespace

// Only the arguments are kept; the environment is worked out from them and the process when a
// failure or the replay needs it.
StartupFailure::StartupFailure(const QStringList &arguments) : m_arguments(arguments)
{
    holding = this;
    // cppcheck-suppress useInitializationList ; the handler may run at once, and needs holding set first
    m_standard = qInstallMessageHandler(holdMessage);
}

StartupFailure::~StartupFailure()
{
    if (m_holding)
        connected();
}

void StartupFailure::connected()
{
    // The handler goes back before holding is cleared, since holdMessage follows that pointer
    // without a check. It must also precede passOn, whose qt_message_output calls would otherwise
    // land in holdMessage again instead of being printed.
    qInstallMessageHandler(m_standard);
    holding = nullptr;
    m_holding = false;
    passOn(m_stderrHold.release());
}

void StartupFailure::holdMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        holding->fail(context, text);
    // The category is copied, as the context carries only a bare pointer to it. File, line and
    // function are not kept, so replayed messages carry none.
    holding->m_messages.append({type, QByteArray(context.category), text});
}

void StartupFailure::fail(const QMessageLogContext &context, const QString &text)
{
    const StartupEnvironment environment = StartupEnvironment::fromProcess(m_arguments);
    // The probes' own complaints (XCB's) are still held, and dropped.
    const QString line = startupFailureLine(environment, systemProbes(environment));
    const QByteArray written = m_stderrHold.release();
    // Asked for Qt's own account of its plugins, the user gets it first.
    if (qEnvironmentVariableIsSet("QT_DEBUG_PLUGINS") && m_standard != nullptr) {
        std::fwrite(written.constData(), 1, static_cast<std::size_t>(written.size()), stderr);
        for (const HeldMessage &message : m_messages) {
            const QMessageLogContext held(nullptr, 0, nullptr, message.category.constData());
            m_standard(message.type, held, message.text);
        }
        m_standard(QtWarningMsg, context, text);
    }
    std::fputs((line + QLatin1Char('\n')).toLocal8Bit().constData(), stderr);
    // Ends at once, without destructors or exit handlers: control is still inside Qt's fatal call,
    // and returning would let Qt abort.
    std::_Exit(EXIT_FAILURE);
}

void StartupFailure::passOn(const QByteArray &written) const
{
    const StartupEnvironment environment = StartupEnvironment::fromProcess(m_arguments);
    const bool quiet
        = waylandFellThroughQuietly(environment, systemProbes(environment), QGuiApplication::platformName());
    QByteArray kept;
    // With nothing filtered, "a\nb\n" splits into a, b and an empty piece; each gets a line end,
    // and the chop removes the surplus one. Text without a final line end also comes out
    // unchanged.
    for (const QByteArray &line : written.split('\n'))
        if (!(quiet && isMissingCompositorLine(QString::fromLocal8Bit(line))))
            kept += line + '\n';
    kept.chop(1); // split() gave one piece more than there were line ends
    std::fwrite(kept.constData(), 1, static_cast<std::size_t>(kept.size()), stderr);
    for (const HeldMessage &message : m_messages) {
        if (quiet && isMissingCompositorMessage(QString::fromLatin1(message.category), message.text))
            continue;
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}

} // namespace juliacatalogue
