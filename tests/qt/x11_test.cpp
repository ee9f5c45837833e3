// The real program on an X server of its own (Xvfb, the xcb platform), driven
// through XTest and read back from the server, as a person would see it.
// Every test starts the program afresh, on a display of its own.
#include "x11fixture.h"

#include "captions.h"
#include "catalogue.h"
#include "fonts.h"
#include "juliapicture.h"
#include "memorypicturearea.h"
#include "scales.h"
#include "shownpicture.h"

#include <QFontMetrics>
#include <QProcess>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace juliacatalogue::testing {
namespace {

// The program on its own X server, at a device-pixel ratio of Scale: every
// logical pixel of the window is a Scale x Scale block of the screen.
template <typename ScaleConstant>
class X11Test : public ::testing::Test {
protected:
    static constexpr int Scale = ScaleConstant::value;

    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        LaunchOptions options;
        options.program = Program;
        options.screen = QSize(1600, 1200); // room for the window at scale 2
        options.scale = Scale;
        options.runtimeFolder = runtime.path();
        program = std::make_unique<LaunchedProgram>(options);
    }

    XSession &session() { return program->session(); }
    XSession::WindowId window() const { return program->window(); }
    QPoint root(QPoint client) { return program->root(client); }
    QImage grab() { return program->grab(); }

    void clickAt(QPoint client)
    {
        const QPoint at = root(client);
        session().click(at.x(), at.y());
    }

    int differences(const QImage &shot, QPoint origin, const Picture &expected, std::string *first = nullptr)
    {
        return juliacatalogue::testing::differences(shot, origin, expected, Scale, first);
    }

    // Whether the screen comes to show `expected` at `origin`; `first` names
    // the first pixel that still differs.
    bool comesToShow(QPoint origin, const Picture &expected, std::string *first = nullptr,
                     int timeoutMs = ScreenTimeoutMs)
    {
        return QTest::qWaitFor([&] { return differences(grab(), origin, expected, first) == 0; }, timeoutMs);
    }

    bool restingCaption()
    {
        return QTest::qWaitFor([&] { return program->title().startsWith(RestingCaptionPrefix); }, ScreenTimeoutMs);
    }

    // Under the build folder, where the tests run.
    QTemporaryDir runtime{runtimeFolderTemplate()};
    std::unique_ptr<LaunchedProgram> program;
};

TYPED_TEST_SUITE(X11Test, Scales, ScaleNames);

TYPED_TEST(X11Test, WindowShowsTheCataloguePixelForPixelAndABlackPicture)
{
    constexpr int S = TestFixture::Scale;
    EXPECT_EQ(this->session().geometry(this->window()).size(), layout::ClientSize * S);
    const QImage shot = this->grab();
    std::string first;
    EXPECT_EQ(this->differences(shot, layout::Pic1Origin, BuildCataloguePicture(), &first), 0) << "first at " << first;
    EXPECT_EQ(this->differences(shot, layout::Pic2Origin, Picture(220, 220, Black), &first), 0) << "first at " << first;
    // Texts scale too: the ink of "Tutte le informazioni sul sito" (blue on
    // grey) spans Scale times its size in the face.
    const QRect label(layout::Label2.topLeft() * S, layout::Label2.size() * S);
    QRect ink;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFFu) != layout::WindowGrey)
                ink |= QRect(x, y, 1, 1);
    const QRect face = QFontMetrics(windowFace(LblsitoFontPixels, QFont::Normal))
                           .tightBoundingRect(QStringLiteral("Tutte le informazioni sul sito"));
    EXPECT_NEAR(ink.width(), face.width() * S, 3 * S);
    EXPECT_NEAR(ink.height(), face.height() * S, 3 * S);
    // The window background and the line scale with the rest.
    EXPECT_EQ(shot.pixel(476 * S, 100 * S) & 0xFFFFFFu, 0xC0C0C0u);
    EXPECT_EQ(shot.pixel(479 * S + S - 1, 232 * S + S - 1) & 0xFFFFFFu, 0u);
    EXPECT_EQ(shot.pixel(479 * S, 230 * S + S - 1) & 0xFFFFFFu, 0xC0C0C0u);
}

TYPED_TEST(X11Test, PressAndButtonDrawTheJuliaSetOnTheScreen)
{
    this->clickAt(layout::Pic1Origin + QPoint(88, 88));
    this->clickAt(layout::CmdJuliaCentre);

    const Picture expected = juliaPictureForPress(88, 88);
    std::string first;
    EXPECT_TRUE(this->comesToShow(layout::Pic2Origin, expected, &first)) << "the first pixel that differs: " << first;
    EXPECT_TRUE(this->restingCaption());
    // The click left its square of side 0 at the press point: one black pixel.
    Picture catalogue = BuildCataloguePicture();
    catalogue.set(88, 88, Black);
    EXPECT_EQ(this->differences(this->grab(), layout::Pic1Origin, catalogue, &first), 0) << "first at " << first;
}

TYPED_TEST(X11Test, UncoveredPicturesShowOnlyTheirBareContent)
{
    constexpr int S = TestFixture::Scale;
    // A picture to lose, and a mark on the catalogue to keep.
    this->clickAt(layout::Pic1Origin + QPoint(165, 55));
    this->clickAt(layout::CmdJuliaCentre);
    const Picture expected = juliaPictureForPress(165, 55);
    ASSERT_TRUE(this->comesToShow(layout::Pic2Origin, expected));

    // Cover the right half of Pic2 and uncover it: that half turns black.
    const QPoint halfway
        = this->session().geometry(this->window()).topLeft() + (layout::Pic2Origin + QPoint(110, 0)) * S;
    ASSERT_TRUE(this->session().coverAndUncover(QRect(halfway, QSize(110, 220) * S)));
    Picture halfBlack = expected;
    for (int x = 110; x < 220; ++x)
        for (int y = 0; y < 220; ++y)
            halfBlack.set(x, y, Black);
    ASSERT_NE(expected.at(165, 165), Black); // a pixel that the uncovering wipes
    std::string first;
    EXPECT_TRUE(this->comesToShow(layout::Pic2Origin, halfBlack, &first)) << "first at " << first;

    // The whole window: both pictures as they are at start.
    ASSERT_TRUE(this->session().coverAndUncover(this->session().geometry(this->window())));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const QImage shot = this->grab();
            return this->differences(shot, layout::Pic2Origin, Picture(220, 220, Black)) == 0
                && this->differences(shot, layout::Pic1Origin, BuildCataloguePicture()) == 0;
        },
        ScreenTimeoutMs));
}

// Input that a person, or a desktop, may throw at the window.
using X11RobustnessTest = X11Test<std::integral_constant<int, 1>>;

TEST_F(X11RobustnessTest, DragFarOffTheWindowAndTheScreen)
{
    session().moveWindow(window(), 600, 400);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return session().geometry(window()).topLeft() == QPoint(600, 400); }, ScreenTimeoutMs));
    const QPoint press = root(layout::Pic1Origin + QPoint(100, 100));
    session().moveTo(press.x(), press.y());
    session().press(1);
    // XTest carries a position as two signed 16-bit numbers, and the server
    // keeps the pointer on its 1600 x 1200 screen; each position shows as the
    // rubber band from the press point, in Pic1's pixels.
    const QPoint pic1OnScreen = QPoint(600, 400) + layout::Pic1Origin;
    const auto onScreen
        = [](int position, int size) { return std::clamp<int>(static_cast<std::int16_t>(position), 0, size - 1); };
    MemoryPictureArea expected(220, 220, Black, Black, BuildCataloguePicture());
    for (const QPoint to : {QPoint(0, 0), QPoint(1599, 0), QPoint(0, 1199), QPoint(-5000, -5000), QPoint(99999, 99999),
                            QPoint(1599, 1199)}) {
        session().moveTo(to.x(), to.y());
        const QPoint pointer(onScreen(to.x(), 1600), onScreen(to.y(), 1200));
        const QPoint band = pointer - pic1OnScreen;
        expected.Repaint();
        expected.DrawFrame(100, 100, static_cast<float>(band.x()), static_cast<float>(band.y()), Black);
        std::string first;
        ASSERT_TRUE(comesToShow(layout::Pic1Origin, expected.pixels(), &first))
            << "the band to " << band.x() << "," << band.y() << ", first at " << first;
    }
    session().release(1);
    session().sync();

    // The release point (1599, 1199) of the screen is (997, 797) of Pic1: a
    // square of side 897 downwards, of which the top and left edges show.
    expected.Repaint();
    expected.DrawFrame(100, 100, 997, 997, Black);
    std::string first;
    EXPECT_TRUE(comesToShow(layout::Pic1Origin, expected.pixels(), &first)) << "first at " << first;
    EXPECT_EQ(program->process().state(), QProcess::Running);
}

TEST_F(X11RobustnessTest, InputPilingUpDuringRunsIsHandledAfterThem)
{
    const QPoint a = root(layout::Pic1Origin + QPoint(110, 110));
    const QPoint b = root(layout::Pic1Origin + QPoint(88, 88));
    const QPoint button = root(layout::CmdJuliaCentre);
    session().click(a.x(), a.y());
    // No waiting: everything below queues up behind the runs it starts.
    session().moveTo(button.x(), button.y());
    for (int i = 0; i < 15; ++i) {
        session().press(1);
        session().release(1);
        session().pressKey("space");
        session().pressKey("Return");
        session().pressKey("x");
        session().pressKey("Escape");
    }
    session().moveTo(b.x(), b.y());
    session().press(1);
    session().release(1);
    session().moveTo(button.x(), button.y());
    for (int i = 0; i < 15; ++i) {
        session().press(1);
        session().release(1);
    }
    session().sync();
    const Picture expected = juliaPictureForPress(88, 88);
    std::string first;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return differences(grab(), layout::Pic2Origin, expected, &first) == 0
                && program->title().startsWith(RestingCaptionPrefix);
        },
        30000))
        << "first at " << first;
    EXPECT_EQ(program->process().state(), QProcess::Running);
}

TEST_F(X11RobustnessTest, SmallestAndLargestWindowSizes)
{
    // Without a window manager the server applies every size asked for; the
    // program takes back anything beyond its 1600 x 1200 screen at once.
    const QSize screen(1600, 1200);
    for (const QSize size : {QSize(1, 1), QSize(32767, 32767), QSize(1, 32767), layout::ClientSize}) {
        session().resizeWindow(window(), size.width(), size.height());
        const QSize taken = size.boundedTo(screen);
        ASSERT_TRUE(QTest::qWaitFor([&] { return session().geometry(window()).size() == taken; }, ScreenTimeoutMs))
            << size.width() << "x" << size.height();
    }
    // The program took every size in turn, in the order the server sent
    // them: it still shows the catalogue, and the button draws.
    EXPECT_TRUE(comesToShow(layout::Pic1Origin, BuildCataloguePicture()));
    clickAt(layout::Pic1Origin + QPoint(165, 55));
    clickAt(layout::CmdJuliaCentre);
    EXPECT_TRUE(comesToShow(layout::Pic2Origin, juliaPictureForPress(165, 55)));
    EXPECT_EQ(program->process().state(), QProcess::Running);
}

TEST_F(X11RobustnessTest, ClosingTheWindowEndsTheProgram)
{
    session().closeWindow(window());
    ASSERT_TRUE(program->process().waitForFinished(10000));
    EXPECT_EQ(program->process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->process().exitCode(), 0);
}

TEST(NoDisplayTest, SaysSoInOneLineAndExitsWithStatusOne)
{
    for (const QString &platform : {QStringLiteral("xcb"), QString()}) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("DISPLAY");
        environment.remove("WAYLAND_DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        if (!platform.isEmpty())
            environment.insert("QT_QPA_PLATFORM", platform);
        program.setProcessEnvironment(environment);
        program.start(Program, {});
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        EXPECT_EQ(err.count(u'\n'), 1) << err.toStdString();
        EXPECT_TRUE(err.startsWith("julia-catalogue: ")) << err.toStdString();
        EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
    }
}

} // namespace
} // namespace juliacatalogue::testing
