/*
 * Prepares a folder with a cursor theme and a configuration, then starts sway on them through
 * CompositorProcess. The constructor does all of it in order, because sway needs both files when
 * it starts. Afterwards the object hands out two environments: one for tools that talk to sway,
 * built on the caller's own, and one for programs shown on it, with the blank cursors added.
 */
#include "headlesssway.h"

#include "blankcursors.h"
#include "unprivileged.h"
#include "wllaunch.h"

#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <stdexcept>

namespace juliacatalogue::wlsession {

namespace {

// The name we give sway's IPC socket through SWAYSOCK.
constexpr char IpcSocketName[] = "ipc.sock";

QString configuration(QSize logicalSize, int scale)
{
    QString text;
    QTextStream out(&text);
    // The output's resolution is in physical pixels: a logical size of 800x600 at scale 2 gives
    // 1600x1200, which sway's scale turns back into 800x600.
    out << "xwayland disable\n"
        << "output HEADLESS-1 resolution " << logicalSize.width() * scale << "x" << logicalSize.height() * scale
        << " position 0 0 scale " << scale << "\n"
        << "default_border none\n"
        << "default_floating_border none\n"
        << "for_window [title=\".*\"] floating enable\n"
        // Focus moves only when a test asks for it.
        << "focus_follows_mouse no\n"
        << "mouse_warping none\n"
        << "focus_on_window_activation none\n";
    return text;
}

} // namespace

qsizetype HeadlessSway::longestSocketName()
{
    // For uid 65534 the first IPC name takes up to 9 + 5 + 1 + 7 + 5 = 27 bytes, more than
    // "wayland-32" (10) or "ipc.sock" (8). The -1 drops the array's closing zero.
    return std::max({longestSwayIpcName(Unprivileged::uid()), LongestWaylandSocketName,
                     static_cast<qsizetype>(sizeof IpcSocketName - 1)});
}

// m_sway must stay declared before m_ipcSocket, whose initialiser already asks it for the folder.
HeadlessSway::HeadlessSway(QSize logicalSize, int scale)
    : m_sway(QStringLiteral("sway"), CompositorProcess::Ending::Terminate, longestSocketName()),
      m_ipcSocket(m_sway.folder() + QLatin1Char('/') + QLatin1String(IpcSocketName)), m_logicalSize(logicalSize),
      m_scale(scale)
{
    writeBlankCursorTheme(cursorFolder());
    const QString config = m_sway.folder() + QStringLiteral("/config");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + config.toStdString());
    file.write(configuration(logicalSize, scale).toUtf8());
    file.close();
    // The file belongs to the user of this process until here; sway may run as another.
    Unprivileged::handOver(config);

    // Starts out empty, so a WAYLAND_DISPLAY or DISPLAY of the caller's session is not passed on
    // to sway.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("SWAYSOCK"), m_ipcSocket);
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    addBlankCursors(environment);
    // Its Wayland socket is the first free name in its own folder.
    m_sway.start({QStringLiteral("-c"), config}, environment, m_ipcSocket);
}

QString HeadlessSway::cursorFolder() const
{
    return m_sway.folder() + QStringLiteral("/icons");
}

void HeadlessSway::addBlankCursors(QProcessEnvironment &environment) const
{
    environment.insert(QStringLiteral("XCURSOR_PATH"), cursorFolder());
    environment.insert(QStringLiteral("XCURSOR_THEME"), QLatin1String(BlankCursorTheme));
    environment.insert(QStringLiteral("XCURSOR_SIZE"), QStringLiteral("24"));
}

QProcessEnvironment HeadlessSway::programEnvironment(const QString &runtimeFolder) const
{
    QProcessEnvironment environment = waylandEnvironment(waylandDisplay(), runtimeFolder);
    addBlankCursors(environment);
    return environment;
}

QProcessEnvironment HeadlessSway::clientEnvironment() const
{
    // The tools run through this environment keep the caller's settings; without DISPLAY they
    // cannot turn to an X server instead.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), waylandDisplay());
    environment.insert(QStringLiteral("SWAYSOCK"), m_ipcSocket);
    environment.remove(QStringLiteral("DISPLAY"));
    return environment;
}

} // namespace juliacatalogue::wlsession
