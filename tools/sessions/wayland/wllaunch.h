#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace juliacatalogue::wlsession {

// The environment for a Qt program on the Wayland compositor whose socket is
// `waylandDisplay` (an absolute path): the wayland platform, its own runtime
// folder, no X display to fall back to, and nothing that would scale it
// other than the output's own scale.
QProcessEnvironment waylandEnvironment(const QString &waylandDisplay, const QString &runtimeFolder);

// The Wayland socket that a compositor made in `folder`, found by the lock
// file beside it, as an absolute path; empty while there is none.
QString waylandSocketIn(const QString &folder);

} // namespace juliacatalogue::wlsession
