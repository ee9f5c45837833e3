#pragma once

#include <QString>
#include <QStringList>

namespace juliacatalogue::wlsession {

// Compositors refuse to run as root, and CI runs as root: there they run as
// the user "nobody" (uid and gid 65534) through setpriv, in folders handed
// over to that user. As any other user they run as that user.
class Unprivileged {
public:
    static constexpr unsigned Uid = 65534;
    static constexpr unsigned Gid = 65534;

    // Whether the tests run as root, so that compositors need another user.
    static bool needed();
    // The user id the compositors run with.
    static unsigned uid();

    // The command that runs `program` with `arguments` as the unprivileged user.
    static QString program(const QString &program);
    static QStringList arguments(const QString &program, const QStringList &arguments);

    // Whether that user may pass through every folder down to `path`
    // (the x permission for others on each), so that a folder made there
    // can be its own.
    static bool canReach(const QString &path);

    // A new folder `path` (mode 0700) owned by the user the compositor runs
    // as. Throws std::runtime_error when the folder cannot be made or that
    // user cannot reach it (a parent folder it may not enter).
    static void makeFolder(const QString &path);

    // Hands an existing file over to that user.
    static void handOver(const QString &path);
};

} // namespace juliacatalogue::wlsession
