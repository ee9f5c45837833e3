/*
 * Launches a compositor as a child process inside its own socket folder and sees to its shutdown.
 * start() builds the environment, runs the command that Unprivileged supplies, then polls until
 * the sockets exist. stop() ends the process by the way chosen in m_ending and gathers its last
 * error text; both a failed start and the destructor go through it. cpuMilliseconds() stands apart
 * and reads /proc for whichever pid it is given.
 */
#include "compositorprocess.h"

#include "unprivileged.h"
#include "wllaunch.h"

#include <QFile>
#include <QFileInfo>
#include <qtestsupport_core.h>

#include <csignal>
#include <stdexcept>

#include <unistd.h>

namespace juliacatalogue::wlsession {

namespace {

constexpr int StartTimeoutMs = 20000; // for the compositor's Wayland socket

} // namespace

CompositorProcess::CompositorProcess(const QString &compositor, Ending ending, qsizetype longestSocketName)
    : m_compositor(compositor), m_folder(compositor + QLatin1Char('-'), longestSocketName), m_ending(ending),
      m_process(std::make_unique<QProcess>())
{ }

void CompositorProcess::start(const QStringList &arguments, const QProcessEnvironment &environment,
                              const QString &otherSocket)
{
    // The three inserts come after the copy, so they replace values of the same names in
    // `environment`.
    QProcessEnvironment full = environment;
    full.insert(QStringLiteral("PATH"), QProcessEnvironment::systemEnvironment().value(QStringLiteral("PATH")));
    full.insert(QStringLiteral("HOME"), folder());
    full.insert(QStringLiteral("XDG_RUNTIME_DIR"), folder());

    m_process->setProcessEnvironment(full);
    m_process->setStandardOutputFile(QProcess::nullDevice());
    m_process->start(Unprivileged::program(m_compositor), Unprivileged::arguments(m_compositor, arguments));
    if (!m_process->waitForStarted(10000))
        throw std::runtime_error(m_compositor.toStdString() + " did not start (is it installed?)");

    const bool up = QTest::qWaitFor(
        [&] {
            if (m_process->state() != QProcess::Running)
                return false;
            // While `otherSocket` is still missing, m_waylandDisplay is not looked up, so it is
            // set only once both sockets are there.
            if (!otherSocket.isEmpty() && !QFileInfo::exists(otherSocket))
                return false;
            m_waylandDisplay = waylandSocketIn(folder());
            return !m_waylandDisplay.isEmpty();
        },
        StartTimeoutMs);
    if (!up) {
        // Stopping first lets stop() collect what the process wrote up to its end; the message
        // then keeps the last 2000 bytes.
        stop();
        const std::string log = errorOutput().right(2000).toStdString();
        throw std::runtime_error(m_compositor.toStdString() + " did not come up: " + log);
    }
}

CompositorProcess::~CompositorProcess()
{
    // The body runs before the members are destroyed, so the process has ended before m_folder
    // removes the folder beneath it.
    stop();
}

QList<qint64> CompositorProcess::children() const
{
    QList<qint64> pids;
    const qint64 self = m_process->processId();
    QFile file(QStringLiteral("/proc/%1/task/%1/children").arg(self));
    if (file.open(QIODevice::ReadOnly))
        for (const QByteArray &word : file.readAll().simplified().split(' '))
            if (!word.isEmpty())
                pids.append(word.toLongLong());
    return pids;
}

QByteArray CompositorProcess::errorOutput()
{
    // QProcess hands out each byte once, so the text is gathered in m_errors and repeated calls
    // return all of it.
    if (m_process)
        m_errors += m_process->readAllStandardError();
    return m_errors;
}

void CompositorProcess::stop()
{
    // Makes a second call harmless, such as the destructor's after a failed start.
    if (!m_process || m_process->state() == QProcess::NotRunning)
        return;
    if (m_ending == Ending::WithItsProgram)
        for (const qint64 child : children())
            kill(static_cast<pid_t>(child), SIGTERM);
    // With Ending::Terminate the wait is skipped and SIGTERM goes out at once. Otherwise the
    // compositor gets five seconds to follow its program, then SIGTERM, and after five more
    // SIGKILL.
    if (m_ending == Ending::Terminate || !m_process->waitForFinished(5000)) {
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished();
        }
    }
    errorOutput();
}

qint64 cpuMilliseconds(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The fields after the command name, which is in parentheses and may hold spaces.
    const QByteArray stat = file.readAll();
    // For "42 (a b) S 1 ..." the cut falls after ") ", so fields[0] is "S", the third field of the
    // line, and fields[11] is the fourteenth.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    const qint64 ticks = fields[11].toLongLong() + fields[12].toLongLong(); // utime, stime
    return ticks * 1000 / sysconf(_SC_CLK_TCK);
}

} // namespace juliacatalogue::wlsession
