/*
 * Runs a sway compositor without a screen, in a folder of its own, for programs that need a
 * Wayland display. The constructor works in a fixed order: folder, cursor theme, configuration,
 * process, then a wait until both sockets exist. The paths found there feed the environments
 * handed to programs and clients afterwards, and the destructor stops the process. A start that
 * fails is thrown as std::runtime_error.
 */
#include "headlesssway.h"

#include "blankcursors.h"
#include "unprivileged.h"
#include "wllaunch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <qtestsupport_core.h>
#include <QTextStream>

#include <stdexcept>

#include <sys/socket.h>
#include <sys/un.h>

namespace juliacatalogue::wlsession {

namespace {

constexpr int StartTimeoutMs = 20000; // for sway's Wayland socket

// A Unix socket path must fit into sockaddr_un.
constexpr qsizetype MaxSocketPath = sizeof(sockaddr_un::sun_path) - 1;

QString configuration(QSize logicalSize, int scale)
{
    QString text;
    QTextStream out(&text);
    // The resolution is in device pixels, so the logical size is multiplied by the scale: 800 x
    // 600 at scale 2 asks for 1600x1200, which sway divides by 2 again for its windows.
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

HeadlessSway::HeadlessSway(const QString &parentFolder, QSize logicalSize, int scale)
    : m_logicalSize(logicalSize), m_scale(scale)
{
    // The process id and a counter keep the names apart: process 4242 makes sway-4242-1, then
    // sway-4242-2. makeFolder() refuses a folder that exists already.
    static int serial = 0;
    m_folder = QDir(parentFolder).absoluteFilePath(
        QStringLiteral("sway-%1-%2").arg(QCoreApplication::applicationPid()).arg(++serial));
    Unprivileged::makeFolder(m_folder);
    writeBlankCursorTheme(cursorFolder());
    m_ipcSocket = m_folder + QStringLiteral("/ipc.sock");
    // On Linux, where sun_path has 108 bytes, the limit is 107, so a folder path of 95 characters
    // just passes the second test.
    if (m_ipcSocket.size() > MaxSocketPath || m_folder.size() + 12 > MaxSocketPath)
        throw std::runtime_error("the folder " + m_folder.toStdString() + " is too deep for a socket path");

    const QString config = m_folder + QStringLiteral("/config");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + config.toStdString());
    file.write(configuration(logicalSize, scale).toUtf8());
    file.close();
    Unprivileged::handOver(config);

    // Starting from an empty environment keeps the caller's own display and toolkit variables away
    // from sway.
    QProcessEnvironment environment;
    environment.insert(QStringLiteral("PATH"), QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("HOME"), m_folder);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder);
    environment.insert(QStringLiteral("SWAYSOCK"), m_ipcSocket);
    // wlroots reads these: no real output is opened, drawing is done in software, and having no
    // input device is not an error.
    environment.insert(QStringLiteral("WLR_BACKENDS"), QStringLiteral("headless"));
    environment.insert(QStringLiteral("WLR_RENDERER"), QStringLiteral("pixman"));
    environment.insert(QStringLiteral("WLR_LIBINPUT_NO_DEVICES"), QStringLiteral("1"));
    addBlankCursors(environment);

    m_sway = std::make_unique<QProcess>();
    m_sway->setProcessEnvironment(environment);
    m_sway->setStandardOutputFile(m_folder + QStringLiteral("/sway.log"));
    // Append, because opening the same log a second time must not empty it.
    m_sway->setStandardErrorFile(m_folder + QStringLiteral("/sway.log"), QIODevice::Append);
    const QString sway = QStringLiteral("sway");
    // program() and arguments() belong together: as root the command becomes setpriv, with sway
    // among its arguments.
    m_sway->start(Unprivileged::program(sway), Unprivileged::arguments(sway, {QStringLiteral("-c"), config}));
    if (!m_sway->waitForStarted(10000))
        throw std::runtime_error("sway did not start (is it installed?)");

    // Its Wayland socket is the first free name in its own folder.
    const bool up = QTest::qWaitFor(
        [&] {
            if (m_sway->state() != QProcess::Running || !QFileInfo::exists(m_ipcSocket))
                return false;
            m_waylandDisplay = waylandSocketIn(m_folder);
            return !m_waylandDisplay.isEmpty();
        },
        StartTimeoutMs);
    // The class's destructor does not run when the constructor throws; the QProcess destructor
    // then kills a sway that is still running.
    if (!up) {
        QFile log(m_folder + QStringLiteral("/sway.log"));
        log.open(QIODevice::ReadOnly);
        throw std::runtime_error("sway did not come up: " + log.readAll().right(2000).toStdString());
    }
}

HeadlessSway::~HeadlessSway()
{
    if (m_sway && m_sway->state() != QProcess::NotRunning) {
        m_sway->terminate();
        if (!m_sway->waitForFinished(10000)) {
            // sway had ten seconds to end by itself; the second wait collects the killed process
            // before QProcess is destroyed.
            m_sway->kill();
            m_sway->waitForFinished();
        }
    }
}

QString HeadlessSway::cursorFolder() const
{
    return m_folder + QStringLiteral("/icons");
}

void HeadlessSway::addBlankCursors(QProcessEnvironment &environment) const
{
    environment.insert(QStringLiteral("XCURSOR_PATH"), cursorFolder());
    environment.insert(QStringLiteral("XCURSOR_THEME"), QLatin1String(BlankCursorTheme));
    environment.insert(QStringLiteral("XCURSOR_SIZE"), QStringLiteral("24"));
}

QProcessEnvironment HeadlessSway::programEnvironment(const QString &runtimeFolder) const
{
    QProcessEnvironment environment = waylandEnvironment(m_waylandDisplay, runtimeFolder);
    addBlankCursors(environment);
    return environment;
}

QProcessEnvironment HeadlessSway::clientEnvironment() const
{
    // Unlike programEnvironment(), this keeps the caller's runtime folder and platform settings
    // and changes only how the compositor is reached.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), m_waylandDisplay);
    environment.insert(QStringLiteral("SWAYSOCK"), m_ipcSocket);
    environment.remove(QStringLiteral("DISPLAY"));
    return environment;
}

} // namespace juliacatalogue::wlsession
