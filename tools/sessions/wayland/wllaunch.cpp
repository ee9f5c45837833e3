/*
 * Builds the environment for a Qt program on a Wayland compositor and looks up the socket that
 * compositor listens on. The two functions share no state; a path from waylandSocketIn can go to
 * waylandEnvironment as the display.
 */
#include "wllaunch.h"

#include <QDir>
#include <QFileInfo>

namespace juliacatalogue::wlsession {

QProcessEnvironment waylandEnvironment(const QString &waylandDisplay, const QString &runtimeFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    // The caller's whole environment was copied above, so an inherited scale factor of 2 would
    // multiply the output's own scale.
    for (const char *other : {"DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                              "QT_ENABLE_HIGHDPI_SCALING", "QT_WAYLAND_DISABLE_WINDOWDECORATION",
                              "QT_WAYLAND_SHELL_INTEGRATION", "QT_WAYLAND_DECORATION", "WAYLAND_DEBUG"})
        environment.remove(QString::fromLatin1(other));
    return environment;
}

QString waylandSocketIn(const QString &folder)
{
    for (const QString &lock : QDir(folder).entryList({QStringLiteral("*.lock")}, QDir::Files)) {
        // Drops the five characters of ".lock": "wayland-1.lock" gives "wayland-1".
        const QString socket = folder + QLatin1Char('/') + lock.chopped(5);
        if (QFileInfo::exists(socket))
            return socket;
    }
    return {};
}

} // namespace juliacatalogue::wlsession
