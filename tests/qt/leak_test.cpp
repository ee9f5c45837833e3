// A scripted session of the real program under Valgrind's memcheck: presses
// with each button, drags, twenty drawings, the link hovered and clicked, the
// window closed. Nothing that our own code allocates may be lost, and the log
// must name our own source files, or it could not tell what is ours.
#include "x11fixture.h"

#include "buildsettings.h"
#include "captions.h"
#include "catalogue.h"
#include "juliapicture.h"
#include "memorypicturearea.h"
#include "shownpicture.h"
#include "standinopener.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <iostream>
#include <string>

namespace juliacatalogue::testing {
namespace {

const QString Valgrind = QStringLiteral(JULIA_CATALOGUE_VALGRIND);
const QString SourceRoot = QStringLiteral(JULIA_CATALOGUE_SOURCE_ROOT);
constexpr int SlowTimeoutMs = 120000; // the program runs many times slower under memcheck

// What a memcheck log says of our own code: lost blocks that our code
// allocated (the first frame past the allocator is one of our sources), and
// memory errors raised within our code (in the first frames of the stack);
// and how many frames of the whole log it placed in our sources at all.
struct LeakReport {
    QStringList ours;
    QStringList summary;
    int framesInOurSources = 0;
};

bool isOurs(const QString &frame)
{
    return frame.contains(SourceRoot + "/qt/") || frame.contains(SourceRoot + "/fractal/");
}

bool isAllocator(const QString &frame)
{
    static const QRegularExpression allocator(QStringLiteral(
        ": (malloc|calloc|realloc|memalign|posix_memalign|aligned_alloc|operator new|operator new\\[\\]|strdup)[ (]"));
    return allocator.match(frame).hasMatch();
}

void judge(const QStringList &record, LeakReport &report)
{
    if (record.isEmpty())
        return;
    QStringList frames;
    for (const QString &line : record)
        if (line.trimmed().startsWith(QStringLiteral("at 0x")) || line.trimmed().startsWith(QStringLiteral("by 0x")))
            frames.append(line);
    report.framesInOurSources += static_cast<int>(std::count_if(frames.cbegin(), frames.cend(), isOurs));
    const QString &head = record.front();
    bool ours = false;
    if (head.contains(QStringLiteral("are definitely lost")) || head.contains(QStringLiteral("are indirectly lost"))) {
        for (const QString &frame : frames) {
            if (isAllocator(frame))
                continue;
            ours = isOurs(frame);
            break;
        }
    } else if (head.startsWith(QStringLiteral("Invalid")) || head.startsWith(QStringLiteral("Conditional jump"))
               || head.startsWith(QStringLiteral("Use of uninitialised"))
               || head.startsWith(QStringLiteral("Mismatched"))) {
        for (qsizetype i = 0; i < std::min<qsizetype>(frames.size(), 4); ++i)
            ours = ours || isOurs(frames[i]);
    }
    if (ours)
        report.ours.append(record.join(u'\n'));
}

LeakReport readLog(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    LeakReport report;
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
        for (const char *total :
             {"definitely lost:", "indirectly lost:", "possibly lost:", "still reachable:", "ERROR SUMMARY:"})
            if (line.contains(QLatin1String(total)))
                report.summary.append(line.trimmed());
    }
    judge(record, report);
    return report;
}

// Whether a shot of the site link shows the colour `rgb` in some pixel.
bool linkShows(const QImage &shot, QRgb rgb)
{
    for (int y = layout::lblsito.top(); y <= layout::lblsito.bottom(); ++y)
        for (int x = layout::lblsito.left(); x <= layout::lblsito.right(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFFu) == rgb)
                return true;
    return false;
}

TEST(LeakTest, ScriptedSessionLosesNothingOfOurs)
{
    QTemporaryDir work(QDir::current().filePath(QStringLiteral("leak-session-XXXXXX")));
    ASSERT_TRUE(work.isValid());
    const StandInOpener opener;
    ASSERT_TRUE(opener.isValid());

    // One log per process: the page opener's forks write their own.
    const QString logPattern = work.filePath(QStringLiteral("memcheck.%p.log"));
    LaunchOptions options;
    options.program = Program;
    options.wrapper = {Valgrind, QStringLiteral("--tool=memcheck"), QStringLiteral("--leak-check=full"),
                       // Every kind is shown, so that the log names our frames
                       // even when nothing is lost; only definite and indirect
                       // losses are judged.
                       QStringLiteral("--show-leak-kinds=all"), QStringLiteral("--num-callers=40"),
                       QStringLiteral("--fullpath-after="), QStringLiteral("--log-file=") + logPattern};
    options.runtimeFolder = work.path();
    options.environment = {opener.firstOnPath()};
    options.startTimeout = std::chrono::milliseconds(SlowTimeoutMs);
    LaunchedProgram app(options);
    const QString log = work.filePath(QStringLiteral("memcheck.%1.log").arg(app.process().processId()));
    auto &x = app.session();

    const CataloguePicture catalogue = BuildCataloguePicture();
    MemoryPictureArea pic1(220, 220, Black, Black, catalogue);
    const auto pic1Shows = [&] {
        return QTest::qWaitFor([&] { return differences(app.grab(), layout::Pic1Origin, pic1.pixels()) == 0; },
                               SlowTimeoutMs);
    };
    const auto onPic1 = [&](QPoint pixel) { return app.root(layout::Pic1Origin + pixel); };

    // Presses with each button: each leaves its square of side 0.
    for (int button : {1, 2, 3}) {
        const QPoint pixel(40 * button, 30 * button);
        const QPoint p = onPic1(pixel);
        x.click(p.x(), p.y(), button);
        pic1.Repaint();
        pic1.DrawFrame(static_cast<float>(pixel.x()), static_cast<float>(pixel.y()), static_cast<float>(pixel.x()),
                       static_cast<float>(pixel.y()), Black);
        ASSERT_TRUE(pic1Shows()) << "press with button " << button;
    }
    // Drags with the left button, one of them off the window: the rubber band
    // follows each step.
    for (const auto &[from, to] :
         {std::pair{QPoint(50, 50), QPoint(150, 120)}, std::pair{QPoint(200, 200), QPoint(900, 700)}}) {
        const QPoint a = onPic1(from);
        x.moveTo(a.x(), a.y());
        x.press(1);
        for (int step = 1; step <= 5; ++step) {
            const QPoint pixel = from + (to - from) * step / 5;
            const QPoint b = onPic1(pixel);
            x.moveTo(b.x(), b.y());
            pic1.Repaint();
            pic1.DrawFrame(static_cast<float>(from.x()), static_cast<float>(from.y()), static_cast<float>(pixel.x()),
                           static_cast<float>(pixel.y()), Black);
            ASSERT_TRUE(pic1Shows()) << "drag step " << step;
        }
        x.release(1);
    }

    // Twenty drawings, each of a new point, each to its end.
    const QPoint button = app.root(layout::CmdJuliaCentre);
    for (int run = 0; run < 20; ++run) {
        const QPoint pixel(60 + 5 * run, 60 + 4 * run);
        const QPoint p = onPic1(pixel);
        x.click(p.x(), p.y());
        x.click(button.x(), button.y());
        const Picture expected = juliaPictureForPress(static_cast<float>(pixel.x()), static_cast<float>(pixel.y()));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return differences(app.grab(), layout::Pic2Origin, expected) == 0
                    && app.title().startsWith(RestingCaptionPrefix);
            },
            SlowTimeoutMs))
            << "run " << run;
    }

    // The link: hovered (red), left for the bare window (blue), hovered and
    // clicked (the page opener is asked).
    const QPoint link = app.root(layout::lblsito.topLeft() + QPoint(8, 8));
    const QPoint bare = app.root(layout::BareBesideLblsito);
    constexpr QRgb Red = 0xFF0000u, Blue = 0x0000FFu;
    x.moveTo(link.x(), link.y());
    ASSERT_TRUE(QTest::qWaitFor([&] { return linkShows(app.grab(), Red); }, SlowTimeoutMs)) << "hovered";
    x.moveTo(bare.x(), bare.y());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage shot = app.grab();
            return linkShows(shot, Blue) && !linkShows(shot, Red);
        },
        SlowTimeoutMs))
        << "left";
    x.click(link.x(), link.y());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opener.requests().isEmpty(); }, SlowTimeoutMs))
        << "the opener was not asked";
    EXPECT_EQ(opener.requests(), QStringList({QString::fromLatin1(PageAddress)}));

    x.closeWindow(app.window());
    ASSERT_TRUE(app.process().waitForFinished(SlowTimeoutMs)) << "the program did not end after its window closed";
    EXPECT_EQ(app.process().exitStatus(), QProcess::NormalExit);

    const LeakReport report = readLog(log);
    ASSERT_FALSE(report.summary.isEmpty()) << "no memcheck summary in " << log.toStdString();
    if (qEnvironmentVariableIsSet("JULIA_CATALOGUE_KEEP_LEAK_LOG"))
        QFile::copy(log, qEnvironmentVariable("JULIA_CATALOGUE_KEEP_LEAK_LOG"));
    std::cout << "memcheck of the session (" << report.framesInOurSources << " frames in our sources):\n";
    for (const QString &line : report.summary)
        std::cout << "  " << line.toStdString() << "\n";
    ASSERT_GT(report.framesInOurSources, 0)
        << "memcheck placed no frame in " << SourceRoot.toStdString()
        << "/qt or /fractal, so it could not tell our blocks from the toolkit's: build with debug information";
    EXPECT_TRUE(report.ours.isEmpty()) << report.ours.join(QStringLiteral("\n\n")).toStdString();
}

} // namespace
} // namespace juliacatalogue::testing
