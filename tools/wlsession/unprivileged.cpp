/*
 * Lets a caller running as root start programs as an unprivileged user. A command is wrapped by
 * program() and arguments() together, while makeFolder() and handOver() give that user the files
 * it works on. All of them decide by needed(), so callers need not ask first.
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

QString Unprivileged::program(const QString &program)
{
    return needed() ? QStringLiteral("setpriv") : program;
}

QStringList Unprivileged::arguments(const QString &program, const QStringList &arguments)
{
    if (!needed())
        return arguments;
    // For sway with -c FILE this gives: --reuid Uid --regid Gid --clear-groups -- sway -c FILE.
    // The -- keeps setpriv from taking the program's options as its own.
    return QStringList{QStringLiteral("--reuid"), QString::number(Uid), QStringLiteral("--regid"), QString::number(Gid),
                       QStringLiteral("--clear-groups"), QStringLiteral("--")}
        + QStringList{program} + arguments;
}

void Unprivileged::makeFolder(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // mkdir() also fails on an existing folder, so the caller gets a new, empty one or an
    // exception.
    if (mkdir(native.constData(), 0700) != 0)
        throw std::runtime_error("cannot make the folder " + path.toStdString());
    if (!needed())
        return;
    handOver(path);
    // The user must be able to enter every folder above it.
    for (QDir above = QFileInfo(path).absoluteDir();; above = QFileInfo(above.absolutePath()).absoluteDir()) {
        // For /tmp/a/b this looks at /tmp/a, /tmp and / in turn.
        struct stat info {};
        if (stat(QFile::encodeName(above.absolutePath()).constData(), &info) != 0 || !(info.st_mode & S_IXOTH))
            throw std::runtime_error("the user nobody cannot enter " + above.absolutePath().toStdString()
                                     + " (it needs the x permission for others)");
        if (above.isRoot())
            break;
    }
}

void Unprivileged::handOver(const QString &path)
{
    if (needed() && chown(QFile::encodeName(path).constData(), Uid, Gid) != 0)
        throw std::runtime_error("cannot hand " + path.toStdString() + " over to the user nobody");
}

} // namespace juliacatalogue::wlsession
