#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace juliacatalogue {

// What decides, at start-up, which window systems Qt tries and what each of
// them needs: the environment as Qt reads it.
struct StartupEnvironment {
    QString qpaPlatform;    // QT_QPA_PLATFORM
    QString waylandDisplay; // WAYLAND_DISPLAY
    QString sessionType;    // XDG_SESSION_TYPE
    QString xDisplay;       // DISPLAY

    static StartupEnvironment fromProcess();
};

// The platforms Qt 6 tries, in its order: those QT_QPA_PLATFORM names (each
// without its arguments); otherwise Wayland first where a compositor is named
// (WAYLAND_DISPLAY, or a Wayland session), then X11.
QStringList platformsTried(const StartupEnvironment &environment);

// Whether a platform plugin of Qt's is installed where Qt looks for it.
using PluginFound = std::function<bool(const QString &platform)>;
bool platformPluginInstalled(const QString &platform);

// The one line, without its line end, that says that no window can be
// opened: each platform tried, and what it lacks (its plugin, a display or
// compositor to connect to, or an answer from the one named).
QString startupFailureLine(const StartupEnvironment &environment, const PluginFound &pluginFound);

} // namespace juliacatalogue
