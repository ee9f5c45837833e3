#pragma once

// The real program on an X server of the test's own, with a stand-in for the
// desktop's page opener first on its PATH.
#include "launch.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

namespace juliacatalogue::testing {

// A stand-in `xdg-open` that leaves one file per call in its folder's
// requests/, holding its arguments and complete before it appears there.
class StandInOpener {
public:
    StandInOpener()
    {
        QDir(m_folder.path()).mkdir(QStringLiteral("requests"));
        QFile script(path());
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\nout=\"$(dirname \"$0\")/requests\"\n"
                         "printf '%s\\n' \"$@\" > \"$out/.$$\" && mv \"$out/.$$\" \"$out/$$\"\n");
            script.close();
        }
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString folder() const { return m_folder.path(); }
    QString path() const { return m_folder.filePath(QStringLiteral("xdg-open")); }

    // The arguments of each call made so far, in no particular order.
    QStringList requests() const
    {
        QStringList found;
        const QDir requests(m_folder.filePath(QStringLiteral("requests")));
        for (const QString &name : requests.entryList(QDir::Files)) {
            QFile file(requests.filePath(name));
            if (file.open(QIODevice::ReadOnly))
                found.append(QString::fromUtf8(file.readAll()).trimmed());
        }
        return found;
    }

    // Whether a call is still running: once the program has handed a request
    // over (it returns only when the opener has started), the request's file
    // is there for good when this is false.
    bool anyRunning() const
    {
        const QByteArray me = path().toLocal8Bit();
        for (const QString &pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            if (pid.isEmpty() || !pid[0].isDigit())
                continue;
            QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
            if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(me))
                return true;
        }
        return false;
    }

private:
    QTemporaryDir m_folder;
};

// Starts the program on the X server `display`, with the opener first on its
// PATH. Without `displayVariable` the environment names no display at all and
// the arguments must.
inline std::unique_ptr<QProcess> startOnX(const QString &display, const QString &runtimeFolder,
                                          const StandInOpener &opener, const QStringList &arguments = {},
                                          bool displayVariable = true)
{
    QProcessEnvironment environment = xsession::xcbEnvironment(display, runtimeFolder);
    environment.insert(QStringLiteral("PATH"),
                       opener.folder() + u':' + environment.value(QStringLiteral("PATH")));
    if (!displayVariable)
        environment.remove(QStringLiteral("DISPLAY"));
    auto program = std::make_unique<QProcess>();
    program->setProcessEnvironment(environment);
    program->setProcessChannelMode(QProcess::ForwardedChannels);
    program->start(QStringLiteral(JULIA_CATALOGUE_PROGRAM), arguments);
    program->waitForStarted(10000);
    return program;
}

// Ends a program the test started, if it still runs.
inline void stop(QProcess &program)
{
    if (program.state() == QProcess::NotRunning)
        return;
    program.terminate();
    if (!program.waitForFinished(5000))
        program.kill();
    program.waitForFinished();
}

} // namespace juliacatalogue::testing
