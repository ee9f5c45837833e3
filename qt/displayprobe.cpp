#include "displayprobe.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QPluginLoader>

#if JULIA_CATALOGUE_HAS_XCB
#include <xcb/xcb.h>
#else
#include <QRegularExpression>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace juliacatalogue {

namespace {

constexpr int XTcpPortBase = 6000; // display N listens on port 6000 + N
constexpr int TcpAnswerTimeoutMs = 3000; // for a display on another host

// Whether a local stream socket at `address` (sun_path bytes; a leading NUL
// byte names an abstract socket) takes a connection.
bool unixSocketAnswers(const std::string &address)
{
    sockaddr_un peer{};
    if (address.empty() || address.size() >= sizeof peer.sun_path)
        return false;
    peer.sun_family = AF_UNIX;
    std::memcpy(peer.sun_path, address.data(), address.size());
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + address.size());
    const bool answers = connect(fd, reinterpret_cast<const sockaddr *>(&peer), length) == 0;
    close(fd);
    return answers;
}

// Whether something takes a connection on `host`'s `port`, within the time out.
bool tcpPortAnswers(const std::string &host, int port)
{
    addrinfo hints{};
    hints.ai_socktype = SOCK_STREAM;
    addrinfo *found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0)
        return false;
    bool answers = false;
    for (const addrinfo *address = found; address != nullptr && !answers; address = address->ai_next) {
        const int fd
            = socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC | SOCK_NONBLOCK, address->ai_protocol);
        if (fd < 0)
            continue;
        if (connect(fd, address->ai_addr, address->ai_addrlen) == 0) {
            answers = true;
        } else if (errno == EINPROGRESS) {
            pollfd waiting{fd, POLLOUT, 0};
            int error = 0;
            socklen_t size = sizeof error;
            answers = poll(&waiting, 1, TcpAnswerTimeoutMs) == 1
                && getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
        }
        close(fd);
    }
    freeaddrinfo(found);
    return answers;
}

// Whether the display's socket takes a connection, where XCB would look for
// it: a local display (no host, or "unix") on Linux's abstract socket or the
// socket file of /tmp/.X11-unix, another host on its TCP port.
bool displaySocketAnswers(const std::string &host, int number)
{
    if (host.empty() || host == "unix") {
        const std::string path = "/tmp/.X11-unix/X" + std::to_string(number);
        return unixSocketAnswers(std::string(1, '\0') + path) || unixSocketAnswers(path);
    }
    return tcpPortAnswers(host, XTcpPortBase + number);
}

} // namespace

DisplayAnswer probeXDisplay(const QString &display)
{
#if JULIA_CATALOGUE_HAS_XCB
    const QByteArray name = display.toLocal8Bit();
    char *host = nullptr;
    int number = 0;
    int screen = 0;
    if (xcb_parse_display(name.constData(), &host, &number, &screen) == 0)
        return DisplayAnswer::BadName;
    const std::string hostName = host != nullptr ? host : "";
    std::free(host);

    xcb_connection_t *connection = xcb_connect(name.constData(), nullptr);
    const int error = xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    if (error == 0)
        return DisplayAnswer::Accepts;
    if (error == XCB_CONN_CLOSED_PARSE_ERR)
        return DisplayAnswer::BadName;
    // XCB says XCB_CONN_ERROR both where no server listens and where the
    // server refuses the client; the socket tells them apart.
    return displaySocketAnswers(hostName, number) ? DisplayAnswer::Refuses : DisplayAnswer::Silent;
#else
    // Without the X11 client library the display can only be knocked at:
    // [host]:N[.S], whose socket takes the connection or not.
    static const QRegularExpression form(QStringLiteral("^([^:]*):(\\d+)(\\.\\d+)?$"));
    const QRegularExpressionMatch parts = form.match(display);
    if (!parts.hasMatch())
        return DisplayAnswer::BadName;
    return displaySocketAnswers(parts.captured(1).toStdString(), parts.captured(2).toInt()) ? DisplayAnswer::Accepts
                                                                                            : DisplayAnswer::Silent;
#endif
}

DisplayAnswer probeWaylandSocket(const QString &socketPath)
{
    return unixSocketAnswers(QFile::encodeName(socketPath).toStdString()) ? DisplayAnswer::Accepts
                                                                          : DisplayAnswer::Silent;
}

QStringList platformPluginNames(const QStringList &folders)
{
    QStringList names;
    for (const QString &folder : folders) {
        const QDir plugins(folder);
        for (const QString &file : plugins.entryList({QStringLiteral("libq*.so")}, QDir::Files)) {
            const QJsonObject metaData
                = QPluginLoader(plugins.filePath(file)).metaData().value(QLatin1String("MetaData")).toObject();
            const QJsonArray keys = metaData.value(QLatin1String("Keys")).toArray();
            for (const auto &key : keys)
                if (const QString platform = key.toString().toLower(); !platform.isEmpty())
                    names.append(platform);
        }
    }
    names.sort();
    names.removeDuplicates();
    return names;
}

} // namespace juliacatalogue
