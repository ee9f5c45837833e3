/*
 * Prepares the environment of a Qt program under Wayland and offers a wait by polling.
 */
#include "wllaunch.h"

#include <QThread>

namespace juliacatalogue::wlsession {

QProcessEnvironment waylandEnvironment(const QString &waylandDisplay, const QString &runtimeFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    // These may come along with the caller's environment and would make platform, scale or window
    // frame depend on who starts the program.
    for (const char *other : {"DISPLAY", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                              "QT_ENABLE_HIGHDPI_SCALING", "QT_WAYLAND_DISABLE_WINDOWDECORATION",
                              "QT_WAYLAND_SHELL_INTEGRATION", "QT_WAYLAND_DECORATION", "WAYLAND_DEBUG"})
        environment.remove(QString::fromLatin1(other));
    return environment;
}

// Tests before it looks at the clock, so a timeout of 0 still gives one try. The sleep blocks this
// thread without handling Qt events, so the condition must not depend on them.
bool eventually(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        QThread::msleep(10);
    }
}

} // namespace juliacatalogue::wlsession
