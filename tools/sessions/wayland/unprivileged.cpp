/*
 * Decides whether compositors need another user and adapts commands and folders to that. needed()
 * is the switch the others consult: for a caller other than root, commands pass through unchanged
 * and ownership stays as it is.
 */
#include "unprivileged.h"

#include <QDir>
#include <QFileInfo>

#include <stdexcept>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace juliacatalogue::wlsession {

bool Unprivileged::needed()
{
    return geteuid() == 0;
}

unsigned Unprivileged::uid()
{
    return needed() ? Uid : static_cast<unsigned>(getuid());
}

QString Unprivileged::program(const QString &program)
{
    return needed() ? QStringLiteral("setpriv") : program;
}

QStringList Unprivileged::arguments(const QString &program, const QStringList &arguments)
{
    if (!needed())
        return arguments;
    // As root, sway with {"-c", "f"} becomes "setpriv --reuid 65534 --regid 65534 --clear-groups
    // -- sway -c f"; the "--" keeps setpriv from reading the program's options as its own.
    return QStringList{QStringLiteral("--reuid"),        QString::number(Uid),
                       QStringLiteral("--regid"),        QString::number(Gid),
                       QStringLiteral("--clear-groups"), QStringLiteral("--")}
    + QStringList{program} + arguments;
}

bool Unprivileged::canReach(const QString &path)
{
    if (!needed())
        return true;
    // Climbs from `path` itself to the root, as in /tmp/a, /tmp, /. A folder that cannot be
    // examined counts as unreachable.
    for (QDir folder(QFileInfo(path).absoluteFilePath());; folder = QFileInfo(folder.absolutePath()).absoluteDir()) {
        struct stat info { };
        if (stat(QFile::encodeName(folder.absolutePath()).constData(), &info) != 0 || !(info.st_mode & S_IXOTH))
            return false;
        if (folder.isRoot())
            return true;
    }
}

void Unprivileged::makeFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // mkdir fails on an existing path, so a folder left from before is never reused.
    if (mkdir(native.constData(), 0700) != 0)
        throw std::runtime_error("cannot make the folder " + path.toStdString());
    if (!needed())
        return;
    handOver(path);
    // The check starts at the parent, because the new folder has mode 0700 and would itself fail
    // the test for others.
    if (!canReach(QFileInfo(path).absolutePath()))
        throw std::runtime_error("the user nobody cannot reach " + path.toStdString()
                                 + " (each folder above it needs the x permission for others)");
}

void Unprivileged::handOver(const QString &path)
{
    if (needed() && chown(QFile::encodeName(path).constData(), Uid, Gid) != 0)
        throw std::runtime_error("cannot hand " + path.toStdString() + " over to the user nobody");
}

} // namespace juliacatalogue::wlsession
