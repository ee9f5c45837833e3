#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

namespace juliacatalogue::wlsession {

// A compositor other than sway, run as the unprivileged user with a runtime
// folder of its own under `parentFolder`: cage, which shows one program and
// only maximised windows, or weston, which leaves the title bar to Qt.
class CompositorProcess {
public:
    // How it is stopped: cage closes down by itself, taking its sockets with
    // it, once its program has ended; weston is terminated.
    enum class Ending { Terminate, WithItsProgram };

    // `arguments` follow the compositor's name; `environment` is added to
    // PATH, HOME and XDG_RUNTIME_DIR, which point into its folder. Throws
    // std::runtime_error when it does not come up with a Wayland socket.
    CompositorProcess(const QString &parentFolder, const QString &compositor, const QStringList &arguments,
                      const QProcessEnvironment &environment, Ending ending);
    ~CompositorProcess();
    CompositorProcess(const CompositorProcess &) = delete;
    CompositorProcess &operator=(const CompositorProcess &) = delete;

    // Absolute path of the Wayland socket.
    const QString &waylandDisplay() const { return m_waylandDisplay; }
    const QString &folder() const { return m_folder; }
    qint64 pid() const { return m_process->processId(); }

    // The pids of the compositor's children (cage runs its program as one).
    QList<qint64> children() const;

    // What the compositor and its children wrote to standard error so far.
    QByteArray errorOutput();

    void stop();

private:
    QString m_folder;
    QString m_waylandDisplay;
    Ending m_ending;
    std::unique_ptr<QProcess> m_process;
    QByteArray m_errors;
};

// The CPU time, user and system, that a process has used so far, in
// milliseconds; -1 when it is gone.
qint64 cpuMilliseconds(qint64 pid);

} // namespace juliacatalogue::wlsession
