/*
 * Prepares the environment of a Qt program on an X server and offers a wait by polling.
 */
#include "launch.h"

#include <thread>

namespace juliacatalogue::xsession {

QProcessEnvironment xcbEnvironment(const QString &display, const QString &runtimeFolder, int scale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    // Set for a scale of 1 too, so that a factor in the caller's environment is overridden.
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    for (const char *other : {"WAYLAND_DISPLAY", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR",
                              "QT_ENABLE_HIGHDPI_SCALING"})
        environment.remove(QString::fromLatin1(other));
    return environment;
}

bool eventually(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // A last try after the deadline: a condition that came true during the final sleep still
    // counts, and a timeout of 0 gets one test.
    return condition();
}

} // namespace juliacatalogue::xsession
