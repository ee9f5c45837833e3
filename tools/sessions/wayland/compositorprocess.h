#pragma once

#include "socketfolder.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

namespace juliacatalogue::wlsession {

// A Wayland compositor run as the unprivileged user, with a runtime folder
// of its own (a SocketFolder) for its sockets, its settings and its HOME:
// sway, cage, which shows one program and only maximised windows, or weston,
// which leaves the title bar to Qt. The folder goes once it has stopped.
class CompositorProcess {
public:
    // How it is stopped: cage closes down by itself, taking its sockets with
    // it, once its program has ended; sway and weston are terminated.
    enum class Ending { Terminate, WithItsProgram };

    // Makes the folder, named for `compositor`, where it will make sockets
    // whose names have up to `longestSocketName` bytes. Throws
    // std::runtime_error when such a socket would not fit there.
    CompositorProcess(const QString &compositor, Ending ending, qsizetype longestSocketName = LongestWaylandSocketName);
    ~CompositorProcess();
    CompositorProcess(const CompositorProcess &) = delete;
    CompositorProcess &operator=(const CompositorProcess &) = delete;

    // Runs it with `arguments` after its name; `environment` is added to
    // PATH, HOME and XDG_RUNTIME_DIR, which point into its folder. Returns
    // once it has made its Wayland socket and, unless empty, the socket
    // `otherSocket` (an absolute path). Throws std::runtime_error when it
    // does not come up.
    void start(const QStringList &arguments, const QProcessEnvironment &environment, const QString &otherSocket = {});

    // Absolute path of the Wayland socket.
    const QString &waylandDisplay() const { return m_waylandDisplay; }
    const QString &folder() const { return m_folder.path(); }
    qint64 pid() const { return m_process->processId(); }

    // The pids of the compositor's children (cage runs its program as one).
    QList<qint64> children() const;

    // What the compositor and its children wrote to standard error so far.
    QByteArray errorOutput();

    void stop();

private:
    QString m_compositor;
    SocketFolder m_folder;
    QString m_waylandDisplay;
    Ending m_ending;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_errors;
};

// The CPU time, user and system, that a process has used so far, in
// milliseconds; -1 when it is gone.
qint64 cpuMilliseconds(qint64 pid);

} // namespace juliacatalogue::wlsession
