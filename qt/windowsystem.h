#pragma once

#include <QRegion>
#include <QString>

namespace juliacatalogue {

// The window systems the program tells apart, by the name of Qt's platform.
enum class WindowSystem { X11, Wayland, Other };

WindowSystem windowSystemOf(const QString &platformName);

// The part of an expose of the window (window coordinates) whose drawings are
// lost. An X server without a compositing manager keeps nothing of what was
// covered, so an expose asks for content it has lost: all of it is lost. A
// Wayland compositor keeps the window's last buffer: Qt's exposes there come
// with focus changes, state changes, resizes and new output scales, and ask
// for nothing that was lost, so they wipe nothing; the pictures keep their
// drawing also in the new buffer of a resize or a new scale.
QRegion drawingLostOnExpose(WindowSystem system, const QRegion &exposed);

} // namespace juliacatalogue
