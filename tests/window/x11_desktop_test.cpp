// What a desktop does to the real program besides pointing and typing: starts
// it with the toolkit's options, double-clicks its link, destroys its window
// from another client. Each test starts the program afresh on an X server of
// the suite's own.
#include "buildsettings.h"
#include "virtualdisplay.h"
#include "x11program.h"
#include "xsession.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStyleHints>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>

using namespace std::chrono_literals;

namespace juliacatalogue::testing {
namespace {

using xsession::VirtualDisplay;
using xsession::XSession;

const QString TitlePrefix = QStringLiteral("Cataloga gli insiemi di Julia - dal sito ");
const QRect LinkRect(192, 312, 209, 17); // client coordinates
const QPoint OnTheLink(212, 320);
const QPoint BareWindow(450, 320);

bool eventually(const std::function<bool()> &condition, std::chrono::milliseconds timeout = 10s)
{
    return xsession::eventually(condition, timeout);
}

class X11DesktopTest : public ::testing::Test {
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

    void TearDown() override
    {
        if (program)
            stop(*program);
    }

    QString displayName() const { return QString::fromStdString(display->name()); }

    // Starts the program and waits for its window to show; says whether it did.
    bool start(const QStringList &arguments = {}, bool displayVariable = true)
    {
        if (program)
            stop(*program);
        program = startOnX(displayName(), runtime.path(), opener, arguments, displayVariable);
        const auto found = session->waitForWindow(TitlePrefix, 20s);
        if (!found)
            return false;
        window = *found;
        return true;
    }

    QPoint root(QPoint client) { return session->geometry(window).topLeft() + client; }

    // The colour of the link's text now: red while highlighted, blue at rest.
    QRgb linkColour()
    {
        const QImage shot = session->grab(window);
        for (int y = LinkRect.top(); y <= LinkRect.bottom(); ++y)
            for (int x = LinkRect.left(); x <= LinkRect.right(); ++x) {
                const QRgb pixel = shot.pixel(x, y) & 0xFFFFFFu;
                if (pixel == 0xFF0000u || pixel == 0x0000FFu)
                    return pixel;
            }
        return 0;
    }

    // After clicks on the link: once it has turned red under the pointer and
    // blue again over the bare window, the program has handled the clicks;
    // then waits until every opener it started has finished.
    void settle()
    {
        ASSERT_TRUE(eventually([&] { return linkColour() == 0xFF0000u; }));
        const QPoint bare = root(BareWindow);
        session->moveTo(bare.x(), bare.y());
        ASSERT_TRUE(eventually([&] { return linkColour() == 0x0000FFu; }));
        ASSERT_TRUE(eventually([&] { return !opener.anyRunning(); }));
    }

    static inline std::unique_ptr<VirtualDisplay> display;
    static inline std::unique_ptr<XSession> session;
    QTemporaryDir runtime;
    StandInOpener opener;
    std::unique_ptr<QProcess> program;
    XSession::WindowId window = 0;
};

TEST_F(X11DesktopTest, WindowDestroyedByAnotherClientEndsTheProgramWithStatusZero)
{
    ASSERT_TRUE(start());
    session->destroyWindow(window);
    ASSERT_TRUE(program->waitForFinished(10000)) << "the program ran on without its window";
    EXPECT_EQ(program->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program->exitCode(), 0);
}

TEST_F(X11DesktopTest, ADoubleClickOnTheLinkAsksOnceAndClicksApartAskEachTime)
{
    ASSERT_TRUE(start());
    const QString page = QString::fromLatin1(PageAddress);
    const QPoint link = root(OnTheLink);
    // A double click: two clicks about 70 ms apart.
    session->click(link.x(), link.y());
    session->click(link.x(), link.y());
    settle();
    EXPECT_EQ(opener.requests(), QStringList({page}));

    // Clicks further apart than the double-click interval (the toolkit's,
    // with room to spare) each ask.
    const int apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 200;
    for (int i = 0; i < 2; ++i) {
        const qsizetype before = opener.requests().size();
        QElapsedTimer since;
        since.start();
        ASSERT_TRUE(eventually([&] { return since.elapsed() > apart; }));
        session->click(link.x(), link.y());
        settle();
        EXPECT_EQ(opener.requests().size(), before + 1);
    }
    EXPECT_EQ(opener.requests(), QStringList({page, page, page}));
}

TEST_F(X11DesktopTest, ToolkitOptionsWorkAndOtherArgumentsChangeNothing)
{
    ASSERT_TRUE(start());
    // The start-up look, once the window is drawn: two grabs in a row agree.
    QImage plain = session->grab(window);
    ASSERT_TRUE(eventually([&] {
        const QImage again = session->grab(window);
        const bool same = again == plain;
        plain = again;
        return same && plain.pixel(12, 12) != plain.pixel(300, 100); // red catalogue corner, black Pic2
    }));
    stop(*program);

    // No DISPLAY in the environment: only Qt's -display option names the
    // server. Anything that is no option is ignored.
    ASSERT_TRUE(start({QStringLiteral("-display"), displayName(), QStringLiteral("-platform"),
                       QStringLiteral("xcb"), QStringLiteral("catalogo.bmp"), QStringLiteral("--"),
                       QStringLiteral("--bogus")},
                      false))
        << "the window did not appear on the display the option names";
    EXPECT_TRUE(eventually([&] { return session->grab(window) == plain; }))
        << "the window differs from one started without arguments";
    session->closeWindow(window);
    ASSERT_TRUE(program->waitForFinished(10000));
    EXPECT_EQ(program->exitCode(), 0);
}

} // namespace
} // namespace juliacatalogue::testing
