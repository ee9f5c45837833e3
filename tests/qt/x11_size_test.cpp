// The real program under a window manager (openbox) on an X server of its
// own: a request for the largest window X allows ends at the screen's size,
// with the process's memory small and the pictures exact; the window stays
// freely resizable below it.
#include "catalogue.h"
#include "juliapicture.h"
#include "launch.h"
#include "shownpicture.h"
#include "windowlayout.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace juliacatalogue::testing {
namespace {

using xsession::LaunchedProgram;
using xsession::LaunchOptions;
namespace layout = windowlayout;

const QString Program = QStringLiteral(JULIA_CATALOGUE_PROGRAM);
constexpr int ScreenTimeoutMs = 10000; // for what the screen shows after a request
const QSize Screen(1024, 768);
constexpr long PeakMemoryLimitKiB = 100 * 1024; // 100 MB

// The largest resident size the process has had (VmHWM), in KiB; -1 where unknown.
long peakResidentKiB(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toLong();
    return -1;
}

class X11WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(managerHome.isValid());
        LaunchOptions options;
        options.program = Program;
        options.screen = Screen;
        options.runtimeFolder = runtime.path();
        program = std::make_unique<LaunchedProgram>(options);

        // The window manager takes the window over once it is on the screen;
        // its settings and log go to a home of its own in the build folder.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), program->displayName());
        environment.insert(QStringLiteral("HOME"), managerHome.path());
        for (const char *folder : {"XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"})
            environment.insert(QString::fromLatin1(folder), managerHome.filePath(QString::fromLatin1(folder)));
        manager.setProcessEnvironment(environment);
        manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        manager.setStandardOutputFile(QProcess::nullDevice());
        manager.start(QStringLiteral("openbox"), {});
        ASSERT_TRUE(manager.waitForStarted(10000)) << "openbox";
        // A managed window has its frame's extents set.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return xOutput("xprop", {"-id", windowId(), "_NET_FRAME_EXTENTS"}).contains('=');
            },
            ScreenTimeoutMs));
    }

    void TearDown() override
    {
        if (program)
            program->end();
        manager.terminate();
        if (!manager.waitForFinished(5000))
            manager.kill();
        manager.waitForFinished(5000);
    }

    QString windowId() const { return QString::number(program->window()); }

    // What an X client prints, run on the program's display.
    QByteArray xOutput(const char *tool, const QStringList &arguments)
    {
        QProcess client;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), program->displayName());
        client.setProcessEnvironment(environment);
        client.start(QString::fromLatin1(tool), arguments);
        if (!client.waitForFinished(10000))
            return {};
        return client.readAllStandardOutput();
    }

    // As a script would: `xdotool windowsize WINDOW WIDTH HEIGHT`.
    void requestSize(QSize size)
    {
        xOutput("xdotool", {"windowsize", windowId(), QString::number(size.width()), QString::number(size.height())});
    }

    QSize clientSize() { return program->session().geometry(program->window()).size(); }

    bool comesToShow(QPoint origin, const Picture &expected, std::string *first = nullptr)
    {
        return QTest::qWaitFor([&] { return differences(program->grab(), origin, expected, 1, first) == 0; },
                               ScreenTimeoutMs);
    }

    QTemporaryDir runtime{QDir::current().filePath(QStringLiteral("wm-runtime-XXXXXX"))};
    QTemporaryDir managerHome{QDir::current().filePath(QStringLiteral("wm-home-XXXXXX"))};
    std::unique_ptr<LaunchedProgram> program;
    QProcess manager;
};

TEST_F(X11WindowManagerTest, TheLargestWindowAskedForEndsAtTheScreensSize)
{
    requestSize(QSize(32767, 32767));
    EXPECT_TRUE(QTest::qWaitFor([&] { return clientSize() == Screen; }, ScreenTimeoutMs))
        << clientSize().width() << "x" << clientSize().height();
    // Nothing that came after the request made it any larger.
    program->session().sync();
    const QSize taken = clientSize();
    EXPECT_LE(taken.width(), Screen.width());
    EXPECT_LE(taken.height(), Screen.height());

    const long peak = peakResidentKiB(program->process().processId());
    EXPECT_GT(peak, 0);
    EXPECT_LT(peak, PeakMemoryLimitKiB) << peak << " KiB";

    // The pictures are exact afterwards, in a window the screen shows whole
    // (X reads back no window that reaches past the screen, and the frame
    // of the largest one does).
    requestSize(layout::ClientSize);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clientSize() == layout::ClientSize; }, ScreenTimeoutMs));
    std::string first;
    EXPECT_TRUE(comesToShow(layout::Pic1Origin, BuildCataloguePicture(), &first)) << "first at " << first;
    const QPoint press = program->root(layout::Pic1Origin + QPoint(165, 55));
    program->session().click(press.x(), press.y());
    const QPoint button = program->root(layout::CmdJuliaCentre);
    program->session().click(button.x(), button.y());
    EXPECT_TRUE(comesToShow(layout::Pic2Origin, juliaPictureForPress(165, 55), &first)) << "first at " << first;
    EXPECT_EQ(program->process().state(), QProcess::Running);
}

TEST_F(X11WindowManagerTest, BelowTheScreensSizeEverySizeIsTaken)
{
    for (const QSize size : {QSize(1, 1), QSize(1023, 767), QSize(1, 767), QSize(1023, 1), layout::ClientSize}) {
        requestSize(size);
        EXPECT_TRUE(QTest::qWaitFor([&] { return clientSize() == size; }, ScreenTimeoutMs))
            << size.width() << "x" << size.height() << " gave " << clientSize().width() << "x" << clientSize().height();
    }
    std::string first;
    EXPECT_TRUE(comesToShow(layout::Pic1Origin, BuildCataloguePicture(), &first)) << "first at " << first;
}

} // namespace
} // namespace juliacatalogue::testing
