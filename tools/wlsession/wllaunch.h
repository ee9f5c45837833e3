#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <functional>

namespace juliacatalogue::wlsession {

// The environment for a Qt program on the Wayland compositor whose socket is
// `waylandDisplay` (an absolute path): the wayland platform, its own runtime
// folder, no X display to fall back to, and nothing that would scale it
// other than the output's own scale.
QProcessEnvironment waylandEnvironment(const QString &waylandDisplay, const QString &runtimeFolder);

// Polls `condition` until it holds or `timeout` has passed; says whether it held.
bool eventually(const std::function<bool()> &condition, std::chrono::milliseconds timeout);

} // namespace juliacatalogue::wlsession
