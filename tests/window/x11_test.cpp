// The real program on an X server of its own (Xvfb, the xcb platform), driven
// through XTest and read back from the server, as a person would see it.
#include "catalogue.h"
#include "fonts.h"
#include "juliapicture.h"
#include "memorypicturearea.h"
#include "launch.h"
#include "virtualdisplay.h"
#include "xsession.h"

#include <QFontMetrics>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>
#include <type_traits>

using namespace std::chrono_literals;

namespace juliacatalogue::testing {
namespace {

using xsession::VirtualDisplay;
using xsession::XSession;

const QString Program = QStringLiteral(JULIA_CATALOGUE_PROGRAM);
const QString TitlePrefix = QStringLiteral("Cataloga gli insiemi di Julia - dal sito ");
const QPoint Pic1Origin(2, 2); // drawable regions in client coordinates
const QPoint Pic2Origin(250, 2);
const QPoint ButtonCentre(524, 36);

bool eventually(const std::function<bool()> &condition, std::chrono::milliseconds timeout = 10s)
{
    return xsession::eventually(condition, timeout);
}

// Screen pixels that differ from a picture shown at `origin` (client
// coordinates), each picture pixel a scale x scale block of the screen.
int differences(const QImage &shot, QPoint origin, const Picture &expected, std::string *first, int scale)
{
    int count = 0;
    for (int y = 0; y < expected.height * scale; ++y)
        for (int x = 0; x < expected.width * scale; ++x) {
            const QRgb got = shot.pixel(origin.x() * scale + x, origin.y() * scale + y) & 0xFFFFFFu;
            if (got != expected.at(x / scale, y / scale).rgb()) {
                if (count++ == 0 && first)
                    *first = std::to_string(x) + "," + std::to_string(y) + " (screen pixels)";
            }
        }
    return count;
}

// The program on its own X server, at a device-pixel ratio of Scale: every
// logical pixel of the window is a Scale x Scale block of the screen.
template <typename ScaleConstant>
class X11Test : public ::testing::Test {
protected:
    static constexpr int Scale = ScaleConstant::value;

    static int differences(const QImage &shot, QPoint origin, const Picture &expected,
                           std::string *first = nullptr)
    {
        return juliacatalogue::testing::differences(shot, origin, expected, first, Scale);
    }

    static void SetUpTestSuite()
    {
        display = std::make_unique<VirtualDisplay>(1600, 1200); // room for the window at scale 2
        session = std::make_unique<XSession>(QString::fromStdString(display->name()));
        program = std::make_unique<QProcess>();
        program->setProcessEnvironment(
            xsession::xcbEnvironment(QString::fromStdString(display->name()), runtime.path(), Scale));
        program->setProcessChannelMode(QProcess::ForwardedChannels);
        program->start(Program, {});
        ASSERT_TRUE(program->waitForStarted(10000));
        const auto found = session->waitForWindow(TitlePrefix, 20s);
        ASSERT_TRUE(found.has_value()) << "the window did not appear";
        window = *found;
        std::this_thread::sleep_for(300ms);
    }

    static void TearDownTestSuite()
    {
        if (program) {
            program->terminate();
            if (!program->waitForFinished(5000))
                program->kill();
            program->waitForFinished();
        }
        program.reset();
        session.reset();
        display.reset();
    }

    // The screen position of a logical client point: the middle of its block.
    static QPoint root(QPoint client)
    {
        return session->geometry(window).topLeft() + client * Scale + QPoint(Scale / 2, Scale / 2);
    }

    static Picture juliaOf(float x, float y) { return juliaPictureForPress(x, y); }

    static inline QTemporaryDir runtime;
    static inline std::unique_ptr<VirtualDisplay> display;
    static inline std::unique_ptr<XSession> session;
    static inline std::unique_ptr<QProcess> program;
    static inline XSession::WindowId window = 0;
};

using Scales = ::testing::Types<std::integral_constant<int, 1>, std::integral_constant<int, 2>>;
class ScaleNames {
public:
    template <typename T>
    static std::string GetName(int) { return "Scale" + std::to_string(T::value); }
};
TYPED_TEST_SUITE(X11Test, Scales, ScaleNames);

TYPED_TEST(X11Test, WindowShowsTheCataloguePixelForPixelAndABlackPicture)
{
    EXPECT_EQ(this->session->geometry(this->window).size(), QSize(572, 334) * TestFixture::Scale);
    EXPECT_TRUE(this->session->title(this->window).startsWith(TitlePrefix));
    const QImage shot = this->session->grab(this->window);
    std::string first;
    EXPECT_EQ(this->differences(shot, Pic1Origin, BuildCataloguePicture(), &first), 0) << "first at " << first;
    EXPECT_EQ(this->differences(shot, Pic2Origin, Picture(220, 220, Black), &first), 0) << "first at " << first;
    // Texts scale too: the ink of "Tutte le informazioni sul sito" (blue on
    // grey, at logical (8, 312)) spans Scale times its size in the face.
    const QRect label(QPoint(8, 312) * TestFixture::Scale, QSize(169, 17) * TestFixture::Scale);
    QRect ink;
    for (int y = label.top(); y <= label.bottom(); ++y)
        for (int x = label.left(); x <= label.right(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFFu) != 0xC0C0C0u)
                ink |= QRect(x, y, 1, 1);
    const QRect face = QFontMetrics(windowFace(LinkFontPixels, QFont::Normal))
                           .tightBoundingRect(QStringLiteral("Tutte le informazioni sul sito"));
    EXPECT_NEAR(ink.width(), face.width() * TestFixture::Scale, 3 * TestFixture::Scale);
    EXPECT_NEAR(ink.height(), face.height() * TestFixture::Scale, 3 * TestFixture::Scale);
    // The window background and the line scale with the rest.
    EXPECT_EQ(shot.pixel(476 * TestFixture::Scale, 100 * TestFixture::Scale) & 0xFFFFFFu, 0xC0C0C0u);
    EXPECT_EQ(shot.pixel(479 * TestFixture::Scale + TestFixture::Scale - 1, 232 * TestFixture::Scale + TestFixture::Scale - 1) & 0xFFFFFFu, 0u);
    EXPECT_EQ(shot.pixel(479 * TestFixture::Scale, 230 * TestFixture::Scale + TestFixture::Scale - 1) & 0xFFFFFFu, 0xC0C0C0u);
}

TYPED_TEST(X11Test, PressAndButtonDrawTheJuliaSetOnTheScreen)
{
    const QPoint press = this->root(Pic1Origin + QPoint(88, 88));
    this->session->click(press.x(), press.y());
    const QPoint button = this->root(ButtonCentre);
    this->session->click(button.x(), button.y());

    const Picture expected = this->juliaOf(88, 88);
    std::string first;
    int left = -1;
    EXPECT_TRUE(eventually([&] {
        left = this->differences(this->session->grab(this->window), Pic2Origin, expected, &first);
        return left == 0;
    })) << left << " pixels differ, the first at " << first;
    EXPECT_TRUE(eventually([&] { return this->session->title(this->window).startsWith(TitlePrefix); }));
    // The click left its square of side 0 at the press point: one black pixel.
    Picture catalogue = BuildCataloguePicture();
    catalogue.set(88, 88, Black);
    EXPECT_EQ(this->differences(this->session->grab(this->window), Pic1Origin, catalogue, &first), 0) << "first at " << first;
}

TYPED_TEST(X11Test, UncoveredPicturesShowOnlyTheirBareContent)
{
    // A picture to lose, and a mark on the catalogue to keep.
    const QPoint press = this->root(Pic1Origin + QPoint(165, 55));
    this->session->click(press.x(), press.y());
    const QPoint button = this->root(ButtonCentre);
    this->session->click(button.x(), button.y());
    const Picture expected = this->juliaOf(165, 55);
    ASSERT_TRUE(eventually([&] { return this->differences(this->session->grab(this->window), Pic2Origin, expected) == 0; }));

    // Cover the right half of Pic2 and uncover it: that half turns black.
    const QPoint halfway = this->session->geometry(this->window).topLeft() + (Pic2Origin + QPoint(110, 0)) * TestFixture::Scale;
    this->session->coverAndUncover(QRect(halfway, QSize(110, 220) * TestFixture::Scale));
    Picture halfBlack = expected;
    for (int x = 110; x < 220; ++x)
        for (int y = 0; y < 220; ++y)
            halfBlack.set(x, y, Black);
    ASSERT_NE(expected.at(165, 165), Black); // a pixel that the uncovering wipes
    std::string first;
    EXPECT_TRUE(eventually([&] { return this->differences(this->session->grab(this->window), Pic2Origin, halfBlack, &first) == 0; }))
        << "first at " << first;

    // The whole window: both pictures as they are at start.
    this->session->coverAndUncover(this->session->geometry(this->window));
    EXPECT_TRUE(eventually([&] {
        const QImage shot = this->session->grab(this->window);
        return this->differences(shot, Pic2Origin, Picture(220, 220, Black)) == 0
            && this->differences(shot, Pic1Origin, BuildCataloguePicture()) == 0;
    }));
}

// Input that a person, or a desktop, may throw at the window.
using X11RobustnessTest = X11Test<std::integral_constant<int, 1>>;

TEST_F(X11RobustnessTest, DragFarOffTheWindowAndTheScreen)
{
    session->moveWindow(window, 600, 400);
    ASSERT_TRUE(eventually([&] { return session->geometry(window).topLeft() == QPoint(600, 400); }));
    const QPoint press = root(Pic1Origin + QPoint(100, 100));
    session->moveTo(press.x(), press.y());
    std::this_thread::sleep_for(50ms);
    session->press(1);
    for (const QPoint to : {QPoint(0, 0), QPoint(1599, 0), QPoint(0, 1199), QPoint(-5000, -5000),
                            QPoint(99999, 99999), QPoint(1599, 1199)}) {
        session->moveTo(to.x(), to.y()); // the server keeps the pointer on the screen
        std::this_thread::sleep_for(30ms);
    }
    session->release(1);
    session->sync();

    // The release point (1599, 1199) of the screen is (997, 797) of Pic1: a
    // square of side 897 downwards, of which the top and left edges show.
    Picture catalogue = BuildCataloguePicture();
    MemoryPictureArea expected(220, 220, Black, Black, catalogue);
    expected.drawFrame(100, 100, 997, 997, Black);
    std::string first;
    EXPECT_TRUE(eventually([&] {
        return differences(session->grab(window), Pic1Origin, expected.pixels(), &first) == 0;
    })) << "first at " << first;
    EXPECT_EQ(program->state(), QProcess::Running);
}

TEST_F(X11RobustnessTest, InputPilingUpDuringRunsIsHandledAfterThem)
{
    const QPoint a = root(Pic1Origin + QPoint(110, 110));
    const QPoint b = root(Pic1Origin + QPoint(88, 88));
    const QPoint button = root(ButtonCentre);
    session->click(a.x(), a.y());
    // No pauses: everything below queues up behind the runs it starts.
    session->moveTo(button.x(), button.y());
    for (int i = 0; i < 15; ++i) {
        session->press(1);
        session->release(1);
        session->pressKey("space");
        session->pressKey("Return");
        session->pressKey("x");
        session->pressKey("Escape");
    }
    session->moveTo(b.x(), b.y());
    session->press(1);
    session->release(1);
    session->moveTo(button.x(), button.y());
    for (int i = 0; i < 15; ++i) {
        session->press(1);
        session->release(1);
    }
    session->sync();
    const Picture expected = juliaOf(88, 88);
    std::string first;
    EXPECT_TRUE(eventually([&] {
        return differences(session->grab(window), Pic2Origin, expected, &first) == 0
            && session->title(window).startsWith(TitlePrefix);
    }, 30s)) << "first at " << first;
    EXPECT_EQ(program->state(), QProcess::Running);
}

TEST_F(X11RobustnessTest, SmallestAndLargestWindowSizes)
{
    for (const QSize size : {QSize(1, 1), QSize(32767, 32767), QSize(1, 32767), QSize(572, 334)}) {
        session->resizeWindow(window, size.width(), size.height());
        ASSERT_TRUE(eventually([&] { return session->geometry(window).size() == size; }))
            << size.width() << "x" << size.height();
        std::this_thread::sleep_for(200ms);
        ASSERT_EQ(program->state(), QProcess::Running) << size.width() << "x" << size.height();
    }
    // Still whole: the catalogue shows, and the button draws.
    EXPECT_TRUE(eventually([&] {
        return differences(session->grab(window), Pic1Origin, BuildCataloguePicture()) == 0;
    }));
    const QPoint press = root(Pic1Origin + QPoint(165, 55));
    session->click(press.x(), press.y());
    const QPoint button = root(ButtonCentre);
    session->click(button.x(), button.y());
    const Picture expected = juliaOf(165, 55);
    EXPECT_TRUE(eventually([&] { return differences(session->grab(window), Pic2Origin, expected) == 0; }));
}

TEST_F(X11RobustnessTest, ClosingTheWindowEndsTheProgram)
{
    session->closeWindow(window);
    ASSERT_TRUE(program->waitForFinished(10000));
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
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

