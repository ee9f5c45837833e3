#pragma once

// A stand-in for the desktop's page opener, for the tests that run the real
// program: what the program asks to open is written down, and no browser
// starts on the machine.
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>

namespace juliacatalogue::testing {

// An `xdg-open` that leaves one file per call in its folder's requests/,
// holding its arguments and complete before it appears there. The folder
// lies under the current one, the build folder where the tests run.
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

    bool isValid() const { return m_folder.isValid() && QFile::exists(path()); }
    QString folder() const { return m_folder.path(); }
    QString path() const { return m_folder.filePath(QStringLiteral("xdg-open")); }

    // The PATH that finds this opener before any other, for the program's
    // environment.
    std::pair<QString, QString> firstOnPath() const
    {
        return {QStringLiteral("PATH"), folder() + u':' + qEnvironmentVariable("PATH")};
    }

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
    QTemporaryDir m_folder{QDir::current().filePath(QStringLiteral("opener-XXXXXX"))};
};

} // namespace juliacatalogue::testing
