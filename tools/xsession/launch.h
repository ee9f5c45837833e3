#pragma once

#include <QProcessEnvironment>
#include <QString>

#include <chrono>
#include <functional>

namespace juliacatalogue::xsession {

// The environment for a Qt program on the X server `display`: the xcb
// platform, its own runtime folder, a device-pixel ratio of `scale`, and
// nothing that would send it to another display or scale it otherwise.
QProcessEnvironment xcbEnvironment(const QString &display, const QString &runtimeFolder, int scale = 1);

// Polls `condition` until it holds or `timeout` has passed; says whether it held.
bool eventually(const std::function<bool()> &condition, std::chrono::milliseconds timeout);

} // namespace juliacatalogue::xsession
