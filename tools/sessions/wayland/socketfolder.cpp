/*
 * Makes a uniquely named folder for sockets, checks beforehand that their paths will fit, and
 * removes it on destruction.
 */
#include "socketfolder.h"

#include "unprivileged.h"

#include <QDir>
#include <QFile>

#include <stdexcept>
#include <string>

#include <cstdlib>

namespace juliacatalogue::wlsession {

SocketFolder::SocketFolder(const QString &prefix, qsizetype longestName)
{
    QByteArray pattern
        = QFile::encodeName(QLatin1String(Parent) + QLatin1Char('/') + prefix + QStringLiteral("XXXXXX"));
    // mkdtemp replaces the six X in place, so the length is already final: "/tmp/sway-XXXXXX" has
    // 16 bytes, and a 27-byte name makes 16 + 1 + 27 = 44.
    if (!socketFits(pattern.size(), longestName))
        throw std::runtime_error("a socket of " + std::to_string(longestName) + " bytes does not fit into "
                                 + pattern.toStdString() + ": a socket path has at most "
                                 + std::to_string(MaxSocketPath) + " bytes");
    // mkdtemp makes the folder with mode 0700.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot make a folder " + pattern.toStdString());
    m_path = QFile::decodeName(pattern);
    // A constructor that throws gets no destructor call, so the folder is removed here.
    try {
        Unprivileged::handOver(m_path);
    } catch (...) {
        QDir(m_path).removeRecursively();
        throw;
    }
}

SocketFolder::~SocketFolder()
{
    QDir(m_path).removeRecursively();
}

} // namespace juliacatalogue::wlsession
