/*
 * Builds the Italian line shown when no window can be opened, from a snapshot of four environment
 * variables. startupFailureLine gets the platform names in order from platformsTried and has
 * attempt turn each into one clause. The plugin check is passed in as a function, so the wording
 * depends only on the arguments; platformPluginInstalled is the check that looks on the disk.
 */
#include "startupfailure.h"

#include <QCoreApplication>
#include <QDir>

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

// What one tried platform lacks, as a clause of the line.
QString attempt(const QString &platform, const StartupEnvironment &environment, const PluginFound &pluginFound)
{
    // The checks run from the plugin outwards: without it the display does not matter, and only
    // when the plugin and the display's name are both there does the last clause report a missing
    // answer.
    if (platform == QLatin1String("wayland")) {
        QString clause = QStringLiteral("Provato Wayland: ");
        if (!pluginFound(platform))
            return clause + QStringLiteral("manca il modulo Wayland di Qt (pacchetto qt6-wayland).");
        if (environment.waylandDisplay.isEmpty())
            return clause + QStringLiteral("nessun compositore Wayland (WAYLAND_DISPLAY non \u00E8 impostata).");
        return clause + QStringLiteral("nessun compositore Wayland risponde su ") + quoted(environment.waylandDisplay)
            + QLatin1Char('.');
    }
    if (platform == QLatin1String("xcb")) {
        QString clause = QStringLiteral("Provato X11: ");
        if (!pluginFound(platform))
            return clause + QStringLiteral("manca il modulo X11 di Qt (pacchetto libqt6gui6).");
        if (environment.xDisplay.isEmpty())
            return clause + QStringLiteral("nessun display X (DISPLAY non \u00E8 impostata).");
        return clause + QStringLiteral("il display X ") + quoted(environment.xDisplay) + QStringLiteral(" non risponde.");
    }
    // For any other platform, such as offscreen, no variable is consulted, so the plugin check
    // alone chooses between the two endings.
    QString clause = QStringLiteral("Provata la piattaforma ") + quoted(platform) + QStringLiteral(": ");
    if (!pluginFound(platform))
        return clause + QStringLiteral("manca il suo modulo di Qt.");
    return clause + QStringLiteral("non si avvia.");
}

} // namespace

StartupEnvironment StartupEnvironment::fromProcess()
{
    return {environmentValue("QT_QPA_PLATFORM"), environmentValue("WAYLAND_DISPLAY"),
            environmentValue("XDG_SESSION_TYPE"), environmentValue("DISPLAY")};
}

QStringList platformsTried(const StartupEnvironment &environment)
{
    QStringList tried;
    if (!environment.qpaPlatform.isEmpty()) {
        // Each entry loses everything from its first colon on, and empty entries are dropped:
        // "wayland;;xcb:a=b" gives wayland, then xcb.
        for (const QString &entry : environment.qpaPlatform.split(QLatin1Char(';'), Qt::SkipEmptyParts))
            tried.append(entry.section(QLatin1Char(':'), 0, 0));
        return tried;
    }
    // A Wayland session counts even while WAYLAND_DISPLAY is empty; attempt can then report that
    // variable as not set.
    if (!environment.waylandDisplay.isEmpty() || environment.sessionType == QLatin1String("wayland"))
        tried.append(QStringLiteral("wayland"));
    tried.append(QStringLiteral("xcb")); // also Qt's default, where nothing else is named
    return tried;
}

bool platformPluginInstalled(const QString &platform)
{
    // Qt looks in the folder QT_QPA_PLATFORM_PLUGIN_PATH names, then in the
    // "platforms" folder of each library path; the plugin files are named
    // after the platform ("libqxcb.so", "libqwayland-egl.so").
    QStringList folders;
    if (const QString own = environmentValue("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        folders.append(own);
    for (const QString &path : QCoreApplication::libraryPaths())
        folders.append(path + QStringLiteral("/platforms"));
    // The wildcard before the suffix lets "wayland" match libqwayland-egl.so. One match in any
    // folder is enough, and a folder that does not exist simply lists no files.
    const QStringList pattern{QStringLiteral("libq") + platform + QStringLiteral("*.so")};
    for (const QString &folder : folders)
        if (!QDir(folder).entryList(pattern, QDir::Files).isEmpty())
            return true;
    return false;
}

QString startupFailureLine(const StartupEnvironment &environment, const PluginFound &pluginFound)
{
    QString line = QStringLiteral("julia-catalogue: la finestra non pu\u00F2 essere aperta.");
    for (const QString &platform : platformsTried(environment))
        line += QLatin1Char(' ') + attempt(platform, environment, pluginFound);
    return line;
}

} // namespace juliacatalogue
