#pragma once

#include "compositorprocess.h"

#include <QProcessEnvironment>
#include <QSize>
#include <QString>

namespace juliacatalogue::wlsession {

// A headless sway of our own for as long as this object lives: software
// rendering, no input devices of its own, no Xwayland, one output of a fixed
// logical size at a whole scale, and floating windows without borders. Its
// sockets lie in a folder of its own (a CompositorProcess's), so that any
// number of them can run side by side.
class HeadlessSway {
public:
    // Throws std::runtime_error when sway does not start.
    HeadlessSway(QSize logicalSize, int scale);
    HeadlessSway(const HeadlessSway &) = delete;
    HeadlessSway &operator=(const HeadlessSway &) = delete;

    // Absolute path of the Wayland socket, as WAYLAND_DISPLAY takes it.
    const QString &waylandDisplay() const { return m_sway.waylandDisplay(); }
    // Absolute path of sway's IPC socket, as SWAYSOCK and swaymsg -s take it.
    const QString &ipcSocket() const { return m_ipcSocket; }
    QSize logicalSize() const { return m_logicalSize; }
    int scale() const { return m_scale; }

    // The environment for the tools that talk to this compositor (grim,
    // swaymsg and our input client).
    QProcessEnvironment clientEnvironment() const;

    // The environment for a Qt program on this compositor, with its own
    // runtime folder. Its pointer, like sway's own, is drawn blank, so that
    // screenshots show only the program's pixels.
    QProcessEnvironment programEnvironment(const QString &runtimeFolder) const;

    // The longest name of a socket that sway makes in its folder: its IPC
    // socket as it first names it, for the user it runs as.
    static qsizetype longestSocketName();

private:
    QString cursorFolder() const;
    void addBlankCursors(QProcessEnvironment &environment) const;

    CompositorProcess m_sway;
    QString m_ipcSocket;
    QSize m_logicalSize;
    int m_scale;
};

} // namespace juliacatalogue::wlsession
