// The program built for another processor (the release's arm64 package, for
// the Raspberry Pi), run as it will run there: under qemu user-mode against
// that processor's own libraries, on an X server of the test's own, driven
// through XTest and read back from the server. Its pictures are compared
// with this machine's core, the oracle the x86-64 and pinned pictures agree
// with. Run by scripts/package-check.sh, which names what to start:
//     JULIA_CATALOGUE_EMULATED_PROGRAM  the program, unpacked from the package
//     JULIA_CATALOGUE_EMULATOR          the emulator and its options, separated
//                                       by spaces (qemu-aarch64 -L ROOT)
#include "captions.h"
#include "catalogue.h"
#include "juliapicture.h"
#include "launch.h"
#include "shownpicture.h"
#include "windowlayout.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace juliacatalogue::testing {
namespace {

using xsession::LaunchedProgram;
using xsession::LaunchOptions;
namespace layout = windowlayout;

// Under emulation each step is tens of times slower than here.
constexpr int EmulatedTimeoutMs = 120000;

QString setting(const char *name)
{
    return qEnvironmentVariable(name);
}

QStringList emulator()
{
    return setting("JULIA_CATALOGUE_EMULATOR").split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

class EmulatedWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(setting("JULIA_CATALOGUE_EMULATED_PROGRAM").isEmpty())
            << "JULIA_CATALOGUE_EMULATED_PROGRAM names no program";
        ASSERT_FALSE(emulator().isEmpty()) << "JULIA_CATALOGUE_EMULATOR names no emulator";
        ASSERT_TRUE(runtime.isValid());
        LaunchOptions options;
        options.program = setting("JULIA_CATALOGUE_EMULATED_PROGRAM");
        options.wrapper = emulator();
        options.screen = QSize(800, 600);
        options.runtimeFolder = runtime.path();
        options.startTimeout = std::chrono::milliseconds(EmulatedTimeoutMs);
        program = std::make_unique<LaunchedProgram>(options);
    }

    void clickAt(QPoint client)
    {
        const QPoint at = program->root(client);
        program->session().click(at.x(), at.y());
    }

    // Under the build folder, where the tests run; it goes with the test.
    QTemporaryDir runtime{QDir::current().filePath(QStringLiteral("emulated-runtime-XXXXXX"))};
    std::unique_ptr<LaunchedProgram> program;
};

TEST_F(EmulatedWindowTest, ShowsTheCatalogueExactlyAndDrawsAPressExactly)
{
    std::string first;
    EXPECT_EQ(differences(program->grab(), layout::Pic1Origin, BuildCataloguePicture(), 1, &first), 0)
        << "the catalogue differs, first at " << first;

    // A press whose picture has points that stay and points that escape, and
    // pixels on the edge between them that other rounding moves: built with
    // fused multiply-adds, the arm64 program draws it otherwise.
    constexpr int PressX = 130;
    constexpr int PressY = 70;
    clickAt(layout::Pic1Origin + QPoint(PressX, PressY));
    clickAt(layout::CmdJuliaCentre);

    // The caption says the program is busy while it draws, and the resting
    // one again once it has drawn. Looked at as often as the server answers:
    // a run under emulation takes long enough to be seen.
    bool busySeen = false;
    const bool rested = QTest::qWaitFor(
        [&] {
            const QString title = program->title();
            busySeen = busySeen || title == BusyCaption;
            return busySeen && title.startsWith(RestingCaptionPrefix);
        },
        EmulatedTimeoutMs);
    EXPECT_TRUE(busySeen) << "the busy caption was never seen";
    EXPECT_TRUE(rested) << "the caption did not come back to rest";

    const Picture expected = juliaPictureForPress(PressX, PressY);
    const bool shown = QTest::qWaitFor(
        [&] { return differences(program->grab(), layout::Pic2Origin, expected, 1, &first) == 0; }, 10000);
    EXPECT_TRUE(shown) << "the Julia picture differs, first at " << first;
}

// The program's version, from the program itself, with no display at all.
TEST(EmulatedCommandLineTest, VersionIsTheBuildsOwn)
{
    const QStringList command = emulator();
    ASSERT_FALSE(command.isEmpty()) << "JULIA_CATALOGUE_EMULATOR names no emulator";
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(command.first(),
                  command.mid(1) << setting("JULIA_CATALOGUE_EMULATED_PROGRAM") << QStringLiteral("--version"));
    ASSERT_TRUE(process.waitForFinished(EmulatedTimeoutMs));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
              QStringLiteral("julia-catalogue %1\n").arg(QString::fromLatin1(JULIA_CATALOGUE_EXPECTED_VERSION)));
}

} // namespace
} // namespace juliacatalogue::testing
