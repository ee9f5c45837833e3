#pragma once

#include "startupfailure.h"

#include <QString>
#include <QStringList>

namespace juliacatalogue {

// What an X display answers to a client of XCB's: a display name XCB cannot
// read, a connection it takes, or one it fails. Of the failures, one where
// something takes the connection on the display's socket (the server's
// refusal, for a missing or wrong authorization) is told apart from one
// where nothing listens there. XCB writes the server's reason for a refusal
// to standard error.
DisplayAnswer probeXDisplay(const QString &display);

// Whether something takes a connection on a Wayland compositor's socket.
DisplayAnswer probeWaylandSocket(const QString &socketPath);

// The platforms the platform plugins in `folders` offer, as Qt names them
// (the keys of their metadata: "xcb", "wayland", "wayland-egl", ...), sorted,
// each once. The plugins are read, not loaded.
QStringList platformPluginNames(const QStringList &folders);

} // namespace juliacatalogue
