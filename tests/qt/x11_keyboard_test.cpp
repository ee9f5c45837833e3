// The window without a mouse: the real program on an X server of its own,
// given the keyboard focus as a window manager would, driven by XTest keys
// and read back from the server. Every test starts the program afresh.
#include "x11fixture.h"

#include "buildsettings.h"
#include "captions.h"
#include "catalogue.h"
#include "juliapicture.h"
#include "shownpicture.h"
#include "standinopener.h"

#include <QRegion>

#include <memory>

namespace juliacatalogue::testing {
namespace {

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
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(opener.isValid());
        LaunchOptions options;
        options.program = Program;
        options.runtimeFolder = runtime.path();
        options.environment = {opener.firstOnPath()};
        program = std::make_unique<LaunchedProgram>(options);
        ASSERT_TRUE(comesToShow(layout::Pic1Origin, BuildCataloguePicture()));
        const QPoint bare = program->root(layout::BarePoint);
        session().moveTo(bare.x(), bare.y());
        session().focusWindow(program->window());
        startUp = grab();
    }

    XSession &session() { return program->session(); }
    QImage grab() { return program->grab(); }

    bool comesToShow(QPoint origin, const Picture &expected)
    {
        return QTest::qWaitFor([&] { return differences(grab(), origin, expected) == 0; }, ScreenTimeoutMs);
    }

    // Waits until the window differs from its start-up look exactly within
    // `allowed`, and there in some pixel.
    ::testing::AssertionResult changesOnlyIn(const QRegion &allowed)
    {
        QRegion last;
        if (QTest::qWaitFor(
                [&] {
                    last = changed(startUp, grab());
                    return !last.isEmpty() && allowed.contains(last.boundingRect()) && (last - allowed).isEmpty();
                },
                ScreenTimeoutMs))
            return ::testing::AssertionSuccess();
        const QRect box = last.boundingRect();
        return ::testing::AssertionFailure()
            << "changed within " << box.x() << "," << box.y() << " " << box.width() << "x" << box.height();
    }

    // Under the build folder, where the tests run.
    QTemporaryDir runtime{runtimeFolderTemplate()};
    StandInOpener opener;
    std::unique_ptr<LaunchedProgram> program;
    QImage startUp;
};

TEST_F(X11KeyboardTest, ArrowKeysStepTheChosenPointAndEnterDrawsIt)
{
    // Nothing pressed yet: the first step starts from the centre. The Julia
    // picture tells the point exactly (the catalogue there is black, so the
    // square does not show).
    session().pressKey("Right");
    session().pressKey("Return");
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return differences(grab(), layout::Pic2Origin, juliaPictureForPress(111, 110)) == 0
                && program->title().startsWith(RestingCaptionPrefix);
        },
        ScreenTimeoutMs));

    struct Step {
        const char *key;
        bool shift;
        int times;
        QPoint point; // where the chosen point is afterwards
    };
    // Shift steps ten pixels; the point stays on the picture.
    const Step steps[] = {
        {"Right", true, 2, {131, 110}}, {"Right", false, 3, {134, 110}}, {"Down", true, 1, {134, 120}},
        {"Left", false, 2, {132, 120}}, {"Up", true, 13, {132, 0}},
    };
    for (const Step &step : steps) {
        for (int i = 0; i < step.times; ++i) {
            if (step.shift)
                session().pressKeyWith("Shift_L", step.key);
            else
                session().pressKey(step.key);
        }
        // Only the square of side 0 at the new point: the release wiped the
        // yellow mark and every earlier square.
        const Picture expected = catalogueWithSquareAt(step.point.x(), step.point.y());
        ASSERT_NE(BuildCataloguePicture().at(step.point.x(), step.point.y()), Black) << "a point where it shows";
        EXPECT_TRUE(comesToShow(layout::Pic1Origin, expected))
            << step.key << " x" << step.times << " should reach " << step.point.x() << "," << step.point.y();
    }

    session().pressKey("KP_Enter");
    EXPECT_TRUE(comesToShow(layout::Pic2Origin, juliaPictureForPress(132, 0)));
}

TEST_F(X11KeyboardTest, AClickGivesTheCatalogueTheFocusAndEnterOnTheButtonPressesIt)
{
    const QPoint press = program->root(layout::Pic1Origin + QPoint(165, 55));
    session().click(press.x(), press.y());
    // The click gave the catalogue the focus; Tab moves it to Pic2, then the button.
    session().pressKey("Tab");
    session().pressKey("Tab");
    session().pressKey("Return");
    EXPECT_TRUE(comesToShow(layout::Pic2Origin, juliaPictureForPress(165, 55)));
    EXPECT_TRUE(comesToShow(layout::Pic1Origin, catalogueWithSquareAt(165, 55)));
}

TEST_F(X11KeyboardTest, EachTabShowsTheFocusOnTheStopThatTakesIt)
{
    // At start the catalogue has the focus and nothing shows it; with a window
    // manager's focus given, the window still looks as at start.
    EXPECT_TRUE(changed(startUp, grab()).isEmpty());

    // The link's mark runs 2 pixels outside its label; the button draws its
    // own, inside its 2-pixel edge.
    const QRegion linkMark = edgeOf(layout::lblsito.adjusted(-2, -2, 2, 2));
    struct Stop {
        const char *name;
        QRegion mark; // where the window may differ from its start-up look
    };
    const Stop cycle[] = {
        {"Pic2", edgeOf(layout::Pic2Area)},
        {"CmdJulia", QRegion(layout::CmdJulia.adjusted(2, 2, -2, -2))},
        {"lblsito", linkMark},
        {"Pic1", edgeOf(layout::Pic1Area)},
    };
    for (const Stop &stop : cycle) {
        session().pressKey("Tab");
        EXPECT_TRUE(changesOnlyIn(stop.mark)) << "the mark on " << stop.name;
    }
    session().pressKeyWith("Shift_L", "Tab");
    EXPECT_TRUE(changesOnlyIn(linkMark)) << "back to the link";
}

TEST_F(X11KeyboardTest, TheLinkOpensFromTheKeyboard)
{
    for (int i = 0; i < 3; ++i)
        session().pressKey("Tab");
    session().pressKey("Return");
    session().pressKey("space");
    // Once the focus has moved on, both keys have been handled.
    session().pressKey("Tab");
    ASSERT_TRUE(changesOnlyIn(edgeOf(layout::Pic1Area)));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opener.anyRunning(); }, ScreenTimeoutMs));
    const QString page = QString::fromLatin1(PageAddress);
    EXPECT_EQ(opener.requests(), QStringList({page, page}));
}

} // namespace
} // namespace juliacatalogue::testing
