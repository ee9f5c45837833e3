// The window without a mouse: the real program on an X server of its own,
// given the keyboard focus as a window manager would, driven by XTest keys
// and read back from the server.
#include "buildsettings.h"
#include "catalogue.h"
#include "juliapicture.h"
#include "virtualdisplay.h"
#include "x11program.h"
#include "xsession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

using namespace std::chrono_literals;

namespace juliacatalogue::testing {
namespace {

using xsession::VirtualDisplay;
using xsession::XSession;

const QString TitlePrefix = QStringLiteral("Cataloga gli insiemi di Julia - dal sito ");
// Client coordinates: the drawable regions, the stops and the bare window.
const QPoint Pic1Origin(2, 2);
const QPoint Pic2Origin(250, 2);
const QRect Pic1Rect(0, 0, 224, 224);
const QRect Pic2Rect(248, 0, 224, 224);
const QRect ButtonRect(480, 0, 89, 73);
const QRect LinkRect(192, 312, 209, 17);
const QPoint BareWindow(524, 120);

bool eventually(const std::function<bool()> &condition, std::chrono::milliseconds timeout = 10s)
{
    return xsession::eventually(condition, timeout);
}

// Pixels of `shot` that differ from a picture shown at `origin`.
int differences(const QImage &shot, QPoint origin, const Picture &expected)
{
    int count = 0;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if ((shot.pixel(origin.x() + x, origin.y() + y) & 0xFFFFFFu) != expected.at(x, y).rgb())
                ++count;
    return count;
}

// The pixels in which two shots of the window differ.
QRegion changed(const QImage &a, const QImage &b)
{
    QRegion region;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                region += QRect(x, y, 1, 1);
    return region;
}

// The ring of pixels just inside a rectangle's edge.
QRegion edgeOf(const QRect &r)
{
    return QRegion(r) - QRegion(r.adjusted(1, 1, -1, -1));
}

Picture catalogueWithSquareAt(int x, int y)
{
    Picture picture = BuildCataloguePicture();
    picture.set(x, y, Black); // a click's square of side 0
    return picture;
}

class X11KeyboardTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        display = std::make_unique<VirtualDisplay>(1024, 768);
        session = std::make_unique<XSession>(QString::fromStdString(display->name()));
    }

    static void TearDownTestSuite()
    {
        session.reset();
        display.reset();
    }

    void SetUp() override
    {
        program = startOnX(QString::fromStdString(display->name()), runtime.path(), opener);
        const auto found = session->waitForWindow(TitlePrefix, 20s);
        ASSERT_TRUE(found.has_value()) << "the window did not appear";
        window = *found;
        ASSERT_TRUE(eventually([&] { return differences(grab(), Pic1Origin, BuildCataloguePicture()) == 0; }));
        const QPoint bare = root(BareWindow);
        session->moveTo(bare.x(), bare.y());
        session->focusWindow(window);
        startUp = grab();
    }

    void TearDown() override { stop(*program); }

    QImage grab() { return session->grab(window); }
    QPoint root(QPoint client) { return session->geometry(window).topLeft() + client; }

    // Waits until the window differs from its start-up look exactly within
    // `allowed`, and there in some pixel.
    ::testing::AssertionResult changesOnlyIn(const QRegion &allowed)
    {
        QRegion last;
        if (eventually([&] {
                last = changed(startUp, grab());
                return !last.isEmpty() && allowed.contains(last.boundingRect()) && (last - allowed).isEmpty();
            }))
            return ::testing::AssertionSuccess();
        const QRect box = last.boundingRect();
        return ::testing::AssertionFailure() << "changed within " << box.x() << "," << box.y() << " "
                                             << box.width() << "x" << box.height();
    }

    static inline std::unique_ptr<VirtualDisplay> display;
    static inline std::unique_ptr<XSession> session;
    QTemporaryDir runtime;
    StandInOpener opener;
    std::unique_ptr<QProcess> program;
    XSession::WindowId window = 0;
    QImage startUp;
};

TEST_F(X11KeyboardTest, ArrowKeysStepTheChosenPointAndEnterDrawsIt)
{
    // Nothing pressed yet: the first step starts from the centre. The Julia
    // picture tells the point exactly (the catalogue there is black, so the
    // square does not show).
    session->pressKey("Right");
    session->pressKey("Return");
    EXPECT_TRUE(eventually([&] {
        return differences(grab(), Pic2Origin, juliaPictureForPress(111, 110)) == 0
            && session->title(window).startsWith(TitlePrefix);
    }));

    struct Step {
        const char *key;
        bool shift;
        int times;
        QPoint point; // where the chosen point is afterwards
    };
    // Shift steps ten pixels; the point stays on the picture.
    const Step steps[] = {
        {"Right", true, 2, {131, 110}},
        {"Right", false, 3, {134, 110}},
        {"Down", true, 1, {134, 120}},
        {"Left", false, 2, {132, 120}},
        {"Up", true, 13, {132, 0}},
    };
    for (const Step &step : steps) {
        for (int i = 0; i < step.times; ++i) {
            if (step.shift)
                session->pressKeyWith("Shift_L", step.key);
            else
                session->pressKey(step.key);
        }
        // Only the square of side 0 at the new point: the release wiped the
        // yellow mark and every earlier square.
        const Picture expected = catalogueWithSquareAt(step.point.x(), step.point.y());
        ASSERT_NE(BuildCataloguePicture().at(step.point.x(), step.point.y()), Black) << "a point where it shows";
        EXPECT_TRUE(eventually([&] { return differences(grab(), Pic1Origin, expected) == 0; }))
            << step.key << " x" << step.times << " should reach " << step.point.x() << "," << step.point.y();
    }

    session->pressKey("KP_Enter");
    EXPECT_TRUE(eventually([&] { return differences(grab(), Pic2Origin, juliaPictureForPress(132, 0)) == 0; }));
}

TEST_F(X11KeyboardTest, StepsStartFromTheLastPressAndEnterOnTheButtonPressesIt)
{
    const QPoint press = root(Pic1Origin + QPoint(165, 55));
    session->click(press.x(), press.y());
    session->pressKey("Right");
    // The click gave the catalogue the focus; Tab moves it to Pic2, then the button.
    session->pressKey("Tab");
    session->pressKey("Tab");
    session->pressKey("Return");
    EXPECT_TRUE(eventually([&] { return differences(grab(), Pic2Origin, juliaPictureForPress(166, 55)) == 0; }));
    EXPECT_TRUE(eventually([&] { return differences(grab(), Pic1Origin, catalogueWithSquareAt(166, 55)) == 0; }));
}

TEST_F(X11KeyboardTest, EachTabShowsTheFocusOnTheStopThatTakesIt)
{
    // At start the catalogue has the focus and nothing shows it; with a window
    // manager's focus given, the window still looks as at start.
    EXPECT_TRUE(changed(startUp, grab()).isEmpty());

    struct Stop {
        const char *name;
        QRegion mark; // where the window may differ from its start-up look
    };
    const Stop cycle[] = {
        {"Pic2", edgeOf(Pic2Rect)},
        {"CmdJulia", QRegion(ButtonRect.adjusted(2, 2, -2, -2))},
        {"lblsito", edgeOf(LinkRect.adjusted(-2, -2, 2, 2))},
        {"Pic1", edgeOf(Pic1Rect)},
    };
    for (const Stop &stop : cycle) {
        session->pressKey("Tab");
        EXPECT_TRUE(changesOnlyIn(stop.mark)) << "the mark on " << stop.name;
    }
    session->pressKeyWith("Shift_L", "Tab");
    EXPECT_TRUE(changesOnlyIn(edgeOf(LinkRect.adjusted(-2, -2, 2, 2)))) << "back to the link";
}

TEST_F(X11KeyboardTest, TheLinkOpensFromTheKeyboard)
{
    for (int i = 0; i < 3; ++i)
        session->pressKey("Tab");
    session->pressKey("Return");
    session->pressKey("space");
    // Once the focus has moved on, both keys have been handled.
    session->pressKey("Tab");
    ASSERT_TRUE(changesOnlyIn(edgeOf(Pic1Rect)));
    ASSERT_TRUE(eventually([&] { return !opener.anyRunning(); }));
    const QString page = QString::fromLatin1(PageAddress);
    EXPECT_EQ(opener.requests(), QStringList({page, page}));
}

} // namespace
} // namespace juliacatalogue::testing
