// A scripted session of the real program under Valgrind's memcheck: presses
// with each button, drags, twenty drawings, the link hovered and clicked, the
// window closed. Nothing that our own code allocates may be lost.
#include "launch.h"
#include "virtualdisplay.h"
#include "xsession.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <thread>

using namespace std::chrono_literals;

namespace juliacatalogue::testing {
namespace {

using xsession::eventually;
using xsession::VirtualDisplay;
using xsession::XSession;

const QString Program = QStringLiteral(JULIA_CATALOGUE_PROGRAM);
const QString SourceRoot = QStringLiteral(JULIA_CATALOGUE_SOURCE_ROOT);
// The session finds the window by this prefix and also reads it as the sign of rest: `idle` waits
// until the title starts with it again.
const QString TitlePrefix = QStringLiteral("Cataloga gli insiemi di Julia - dal sito ");

// What a memcheck log says of our own code: lost blocks that our code
// allocated (the first frame past the allocator is one of our sources), and
// memory errors raised within our code (in the first frames of the stack).
struct LeakReport {
    // Each entry is one whole record of the log, its lines joined, so a failure shows the full
    // stack.
    QStringList ours;
    // The totals lines. The test fails when there are none, so a log that could not be read does
    // not pass for one without losses.
    QStringList summary;
};

// Works on full source paths, which `--fullpath-after=` makes memcheck print; with bare file names
// nothing would match. The directory must follow the root directly, so a frame under
// `/tests/window/` does not count.
bool isOurs(const QString &frame)
{
    return frame.contains(SourceRoot + "/window/") || frame.contains(SourceRoot + "/fractal/");
}

// The colon before the name and the space or bracket after it make the whole function name match:
// `: malloc (` is an allocator, `: mallocTable (` is not.
bool isAllocator(const QString &frame)
{
    static const QRegularExpression allocator(QStringLiteral(
        ": (malloc|calloc|realloc|memalign|posix_memalign|aligned_alloc|operator new|operator new\\[\\]|strdup)[ (]"));
    return allocator.match(frame).hasMatch();
}

// Takes one paragraph of the log, already stripped of its prefix. The first line decides the rule:
// lost blocks are judged by a single frame, memory errors by the first four. Records with another
// heading, "possibly lost" among them, are not reported.
void judge(const QStringList &record, LeakReport &report)
{
    // `readLog` hands over an empty record wherever two blank lines meet, and `front()` needs an
    // element.
    if (record.isEmpty())
        return;
    QStringList frames;
    for (const QString &line : record)
        if (line.trimmed().startsWith(QStringLiteral("at 0x")) || line.trimmed().startsWith(QStringLiteral("by 0x")))
            frames.append(line);
    const QString &head = record.front();
    bool ours = false;
    if (head.contains(QStringLiteral("are definitely lost")) || head.contains(QStringLiteral("are indirectly lost"))) {
        for (const QString &frame : frames) {
            if (isAllocator(frame))
                continue;
            // Only the first frame past the allocators counts. With `operator new`, then a Qt
            // function, then our code, the block is Qt's and the record is passed over.
            ours = isOurs(frame);
            break;
        }
    } else if (head.startsWith(QStringLiteral("Invalid")) || head.startsWith(QStringLiteral("Conditional jump"))
               || head.startsWith(QStringLiteral("Use of uninitialised")) || head.startsWith(QStringLiteral("Mismatched"))) {
        // An error raised inside a library still counts when our code called it at most three
        // frames up. The bound also covers stacks shorter than four.
        for (qsizetype i = 0; i < std::min<qsizetype>(frames.size(), 4); ++i)
            ours = ours || isOurs(frames[i]);
    }
    if (ours)
        report.ours.append(record.join(u'\n'));
}

// Splits the log into records at blank lines and judges each. A file that does not open gives an
// empty report, which the test rejects for its missing summary.
LeakReport readLog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    LeakReport report;
    // Turns `==1234== text` into `text`. The last space is optional so that a bare `==1234==`
    // becomes an empty line and ends a record.
    static const QRegularExpression prefix(QStringLiteral("^==\\d+== ?"));
    QStringList record;
    for (QString line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        line.remove(prefix);
        if (line.trimmed().isEmpty()) {
            judge(record, report);
            record.clear();
            continue;
        }
        record.append(line);
        for (const char *total : {"definitely lost:", "indirectly lost:", "possibly lost:", "still reachable:", "ERROR SUMMARY:"})
            if (line.contains(QLatin1String(total)))
                report.summary.append(line.trimmed());
    }
    // The last record may have no blank line after it.
    judge(record, report);
    return report;
}

TEST(LeakTest, ScriptedSessionLosesNothingOfOurs)
{
    // Declared before the display and the program, so it is destroyed after them and the logs have
    // a directory for as long as the program runs.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // One log per process: the page opener's forks write their own.
    const QString logPattern = work.filePath(QStringLiteral("memcheck.%p.log"));
    VirtualDisplay display(1024, 768);
    XSession x(QString::fromStdString(display.name()));

    QProcess program;
    program.setProcessEnvironment(xsession::xcbEnvironment(QString::fromStdString(display.name()), work.path()));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QStringLiteral("valgrind"),
                  {QStringLiteral("--tool=memcheck"), QStringLiteral("--leak-check=full"),
                   QStringLiteral("--show-leak-kinds=definite,indirect,possible"),
                   QStringLiteral("--num-callers=40"), QStringLiteral("--fullpath-after="), QStringLiteral("--log-file=") + logPattern, Program});
    ASSERT_TRUE(program.waitForStarted(10000)) << "valgrind is needed";
    // Valgrind runs the program within its own process, so the id QProcess started is the one that
    // `%p` put in the name.
    const QString log = work.filePath(QStringLiteral("memcheck.%1.log").arg(program.processId()));

    const auto window = x.waitForWindow(TitlePrefix, 180s);
    ASSERT_TRUE(window.has_value()) << "the window did not appear under valgrind";
    std::this_thread::sleep_for(1s);
    const QPoint origin = x.geometry(*window).topLeft();
    // Turns a point of the window into a point of the screen, using the position read once above;
    // the window must not move during the session.
    const auto at = [&](int cx, int cy) { return origin + QPoint(cx, cy); };
    const auto idle = [&] {
        return eventually([&] { return x.title(*window).startsWith(TitlePrefix); }, 60s);
    };

    // Presses with each button, then drags with the left one, one of them off
    // the window.
    for (int button : {1, 2, 3}) {
        const QPoint p = at(2 + 40 * button, 2 + 30 * button);
        x.click(p.x(), p.y(), button);
    }
    for (const auto &[from, to] : {std::pair{QPoint(50, 50), QPoint(150, 120)},
                                   std::pair{QPoint(200, 200), QPoint(900, 700)}}) {
        const QPoint a = at(2 + from.x(), 2 + from.y());
        x.moveTo(a.x(), a.y());
        x.press(1);
        for (int step = 1; step <= 5; ++step) {
            // Multiplying before dividing keeps the steps even and ends exactly on the target. The
            // first drag's first step is at (2 + 50 + 20, 2 + 50 + 14), that is (72, 66).
            const QPoint b = at(2 + from.x() + (to.x() - from.x()) * step / 5,
                                2 + from.y() + (to.y() - from.y()) * step / 5);
            x.moveTo(b.x(), b.y());
            std::this_thread::sleep_for(50ms);
        }
        x.release(1);
    }

    // Twenty drawings, each of a new point.
    const QPoint button = at(524, 36);
    for (int run = 0; run < 20; ++run) {
        // Runs from (62, 62) to (157, 138), so no two drawings share a point.
        const QPoint p = at(2 + 60 + 5 * run, 2 + 60 + 4 * run);
        x.click(p.x(), p.y());
        x.click(button.x(), button.y());
        ASSERT_TRUE(idle()) << "run " << run;
    }

    // The link: hovered, left, hovered and clicked (the page opener is asked).
    const QPoint link = at(200, 320);
    x.moveTo(link.x(), link.y());
    std::this_thread::sleep_for(200ms);
    // A point off the link, so that the pointer leaves it before coming back to click.
    const QPoint bare = at(450, 320);
    x.moveTo(bare.x(), bare.y());
    std::this_thread::sleep_for(200ms);
    x.click(link.x(), link.y());
    std::this_thread::sleep_for(1s);

    // The program has to end by itself: memcheck searches for lost blocks and writes its totals at
    // exit, so the log is read only after `waitForFinished`.
    x.closeWindow(*window);
    ASSERT_TRUE(program.waitForFinished(180000)) << "the program did not end after its window closed";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);

    const LeakReport report = readLog(log);
    ASSERT_FALSE(report.summary.isEmpty()) << "no memcheck summary in " << log.toStdString();
    // The temporary directory goes when the test ends, so a log to be kept is copied out first.
    // `QFile::copy` does not overwrite a file that exists.
    if (qEnvironmentVariableIsSet("JULIA_CATALOGUE_KEEP_LEAK_LOG"))
        QFile::copy(log, qEnvironmentVariable("JULIA_CATALOGUE_KEEP_LEAK_LOG"));
    std::cout << "memcheck of the session:\n";
    for (const QString &line : report.summary)
        std::cout << "  " << line.toStdString() << "\n";
    EXPECT_TRUE(report.ours.isEmpty()) << report.ours.join(QStringLiteral("\n\n")).toStdString();
}

} // namespace
} // namespace juliacatalogue::testing

