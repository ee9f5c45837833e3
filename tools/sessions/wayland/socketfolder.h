#pragma once

#include <QString>
#include <QtGlobal>

#include <sys/un.h>

namespace juliacatalogue::wlsession {

// The longest path a Unix socket may have: sockaddr_un's sun_path less its
// closing zero. sway and libwayland refuse a longer one.
inline constexpr qsizetype MaxSocketPath = static_cast<qsizetype>(sizeof(sockaddr_un::sun_path)) - 1;

// Process ids on Linux stay below pid_max, which is at most 4194304: seven digits.
inline constexpr qsizetype LongestPidDigits = 7;

// libwayland names a compositor's socket wayland-0 up to wayland-32.
inline constexpr qsizetype LongestWaylandSocketName = 10; // "wayland-32"

// Decimal digits of `value`.
constexpr qsizetype decimalDigits(unsigned long long value)
{
    qsizetype digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// sway makes its IPC socket as "sway-ipc.UID.PID.sock" in XDG_RUNTIME_DIR
// before it reads SWAYSOCK: the longest such name for a sway run by `uid`.
constexpr qsizetype longestSwayIpcName(unsigned uid)
{
    return 9 + decimalDigits(uid) + 1 + LongestPidDigits + 5; // "sway-ipc." UID "." PID ".sock"
}

// Whether a socket named with up to `longestName` bytes fits into a folder
// whose path has `folderLength` bytes: folder, slash and name.
constexpr bool socketFits(qsizetype folderLength, qsizetype longestName)
{
    return folderLength + 1 + longestName <= MaxSocketPath;
}

// A folder of one compositor's own for its sockets, made afresh under the
// system's temporary folder, whose path is short whatever the depth of the
// checkout, and removed with everything in it when this object goes. It
// belongs to the user the compositors run as, with mode 0700.
class SocketFolder {
public:
    // The folder in which every socket folder is made.
    static constexpr char Parent[] = "/tmp";

    // The folder's name begins with `prefix`. Throws std::runtime_error when
    // it cannot be made, or when a socket named with `longestName` bytes would
    // not fit into it.
    SocketFolder(const QString &prefix, qsizetype longestName);
    ~SocketFolder();
    SocketFolder(const SocketFolder &) = delete;
    SocketFolder &operator=(const SocketFolder &) = delete;

    const QString &path() const { return m_path; }

private:
    QString m_path;
};

} // namespace juliacatalogue::wlsession
