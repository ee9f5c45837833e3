// What a desktop does to the real program besides pointing and typing: starts
// it with the toolkit's options, double-clicks its link, destroys its window
// from another client. Every test starts the program afresh, on an X server
// of its own.
#include "x11fixture.h"

#include "buildsettings.h"
#include "standinopener.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QStyleHints>

#include <memory>
#include <stdexcept>

namespace juliacatalogue::testing {
namespace {

const QPoint OnTheLink = layout::lblsito.topLeft() + QPoint(20, 8); // on the address's text
constexpr QRgb LblsitoRed = 0xFF0000u, LblsitoBlue = 0x0000FFu;

class X11DesktopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(opener.isValid());
    }

    // The program with the stand-in opener first on its PATH.
    LaunchOptions options() const
    {
        LaunchOptions options;
        options.program = Program;
        options.runtimeFolder = runtime.path();
        options.environment = {opener.firstOnPath()};
        return options;
    }

    // The colour of the link's text in `app` now: red while highlighted,
    // blue at rest.
    static QRgb linkColour(LaunchedProgram &app)
    {
        const QImage shot = app.grab();
        for (int y = layout::lblsito.top(); y <= layout::lblsito.bottom(); ++y)
            for (int x = layout::lblsito.left(); x <= layout::lblsito.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y) & 0xFFFFFFu;
                if (pixel == LblsitoRed || pixel == LblsitoBlue)
                    return pixel;
            }
        return 0;
    }

    // After clicks on the link: once it has turned red under the pointer and
    // blue again over the bare window, the program has handled the clicks;
    // then waits until every opener it started has finished.
    void settle(LaunchedProgram &app)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return linkColour(app) == LblsitoRed; }, ScreenTimeoutMs));
        const QPoint bare = app.root(layout::BareBesideLblsito);
        app.session().moveTo(bare.x(), bare.y());
        ASSERT_TRUE(QTest::qWaitFor([&] { return linkColour(app) == LblsitoBlue; }, ScreenTimeoutMs));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !opener.anyRunning(); }, ScreenTimeoutMs));
    }

    // Under the build folder, where the tests run.
    QTemporaryDir runtime{runtimeFolderTemplate()};
    StandInOpener opener;
};

TEST_F(X11DesktopTest, WindowDestroyedByAnotherClientEndsTheProgramWithStatusZero)
{
    LaunchedProgram app(options());
    app.session().destroyWindow(app.window());
    ASSERT_TRUE(app.process().waitForFinished(10000)) << "the program ran on without its window";
    EXPECT_EQ(app.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(app.process().exitCode(), 0);
}

TEST_F(X11DesktopTest, ADoubleClickOnTheLinkAsksOnceAndClicksApartAskEachTime)
{
    LaunchedProgram app(options());
    const QString page = QString::fromLatin1(PageAddress);
    const QPoint link = app.root(OnTheLink);
    // A double click: two clicks straight after each other.
    app.session().click(link.x(), link.y());
    app.session().click(link.x(), link.y());
    settle(app);
    EXPECT_EQ(opener.requests(), QStringList({page}));

    // Clicks further apart than the double-click interval (the toolkit's,
    // with room to spare) each ask.
    const int apartMs = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200;
    for (int i = 0; i < 2; ++i) {
        const qsizetype before = opener.requests().size();
        const QDeadlineTimer apart(apartMs);
        ASSERT_TRUE(QTest::qWaitFor([&] { return apart.hasExpired(); }, apartMs + ScreenTimeoutMs));
        app.session().click(link.x(), link.y());
        settle(app);
        EXPECT_EQ(opener.requests().size(), before + 1);
    }
    EXPECT_EQ(opener.requests(), QStringList({page, page, page}));
}

TEST_F(X11DesktopTest, ToolkitOptionsWorkAndOtherArgumentsChangeNothing)
{
    // The start-up look, once the window is drawn: two grabs in a row agree.
    QImage plain;
    {
        LaunchedProgram app(options());
        plain = app.grab();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const QImage again = app.grab();
                const bool same = again == plain;
                plain = again;
                return same && plain.pixel(12, 12) != plain.pixel(300, 100); // red catalogue corner, black Pic2
            },
            ScreenTimeoutMs));
    }

    // No DISPLAY in the environment: only Qt's -display option names the
    // server, one of the same size. Anything that is no option is ignored.
    LaunchOptions given = options();
    const xsession::VirtualDisplay screen(given.screen.width(), given.screen.height());
    const QString name = QString::fromStdString(screen.name());
    given.display = name;
    given.displayVariable = false;
    given.arguments = {QStringLiteral("-display"),     name,
                       QStringLiteral("-platform"),    QStringLiteral("xcb"),
                       QStringLiteral("catalogo.bmp"), QStringLiteral("--"),
                       QStringLiteral("--bogus")};
    std::unique_ptr<LaunchedProgram> app;
    try {
        app = std::make_unique<LaunchedProgram>(given);
    } catch (const std::runtime_error &error) {
        FAIL() << "the window did not appear on the display the option names: " << error.what();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return app->grab() == plain; }, ScreenTimeoutMs))
        << "the window differs from one started without arguments";
    app->session().closeWindow(app->window());
    ASSERT_TRUE(app->process().waitForFinished(10000));
    EXPECT_EQ(app->process().exitCode(), 0);
}

} // namespace
} // namespace juliacatalogue::testing
