// Where the compositors' sockets go: a short folder of their own, and the
// rule by which a socket's path fits into a socket address.
#include "headlesssway.h"
#include "socketfolder.h"
#include "unprivileged.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace juliacatalogue::testing {
namespace {

using namespace wlsession;

// The longest names, written out: sway's IPC socket for a pid of seven
// digits (pid_max is at most 4194304), and libwayland's last socket name.
TEST(SocketFolderTest, LongestNamesAreThoseTheProgramsMake)
{
    EXPECT_EQ(longestSwayIpcName(65534), qsizetype(std::string("sway-ipc.65534.4194304.sock").size()));
    EXPECT_EQ(longestSwayIpcName(0), qsizetype(std::string("sway-ipc.0.4194304.sock").size()));
    EXPECT_EQ(longestSwayIpcName(1000), qsizetype(std::string("sway-ipc.1000.4194304.sock").size()));
    EXPECT_EQ(longestSwayIpcName(4294967295u), qsizetype(std::string("sway-ipc.4294967295.4194304.sock").size()));
    EXPECT_EQ(LongestWaylandSocketName, qsizetype(std::string("wayland-32").size()));
    EXPECT_EQ(HeadlessSway::longestSocketName(), longestSwayIpcName(Unprivileged::uid()));
}

// sun_path holds 108 bytes with the closing zero: a path of 107 bytes fits,
// one of 108 does not.
TEST(SocketFolderTest, APathFitsUpTo107Bytes)
{
    const std::string name = "sway-ipc.65534.4194304.sock";
    struct Case {
        std::size_t pathLength; // folder, slash and name
        bool fits;
    };
    for (const Case c : {Case{107, true}, Case{108, false}, Case{106, true}, Case{200, false}}) {
        const std::string folder = "/" + std::string(c.pathLength - 2 - name.size(), 'a');
        const std::string path = folder + "/" + name;
        ASSERT_EQ(path.size(), c.pathLength);
        EXPECT_EQ(socketFits(qsizetype(folder.size()), qsizetype(name.size())), c.fits) << path.size();
    }
    EXPECT_EQ(MaxSocketPath, 107);
}

// The folder lies in the system's temporary folder, whatever the depth of
// the checkout, for the compositors' user alone, and goes with everything in it.
TEST(SocketFolderTest, AFolderOfItsOwnThatGoesAtTheEnd)
{
    QString path;
    {
        const SocketFolder folder(QStringLiteral("sway-"), HeadlessSway::longestSocketName());
        path = folder.path();
        EXPECT_TRUE(path.startsWith(QStringLiteral("/tmp/sway-"))) << path.toStdString();
        EXPECT_EQ(path.size(), QStringLiteral("/tmp/sway-XXXXXX").size());
        struct stat info { };
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777u, 0700u);
        EXPECT_EQ(info.st_uid, Unprivileged::uid());
        EXPECT_TRUE(socketFits(path.size(), HeadlessSway::longestSocketName()));
        QDir().mkpath(path + QStringLiteral("/icons/blank"));
    }
    EXPECT_FALSE(QFileInfo::exists(path));
}

// A prefix that leaves no room for the sockets is refused before anything is made.
TEST(SocketFolderTest, NoFolderWhereTheSocketsWouldNotFit)
{
    // "/tmp/" + prefix + "XXXXXX" + "/" + name: 107 bytes fit, 108 do not.
    const qsizetype name = 27;
    const qsizetype room = MaxSocketPath - 5 - 6 - 1 - name;
    EXPECT_NO_THROW(SocketFolder(QString(room, u'p'), name));
    EXPECT_THROW(SocketFolder(QString(room + 1, u'q'), name), std::runtime_error);
    const QStringList left = QDir(QStringLiteral("/tmp")).entryList({QString(room + 1, u'q') + u'*'}, QDir::AllEntries);
    EXPECT_TRUE(left.isEmpty());
}

} // namespace
} // namespace juliacatalogue::testing
