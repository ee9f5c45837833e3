#include "buildsettings.h"
#include "formfixture.h"

#include <QElapsedTimer>
#include <QExposeEvent>
#include <QWindow>

#include <algorithm>
#include <map>
#include <vector>

namespace juliacatalogue::testing {
namespace {

const QColor Yellow(255, 255, 0);
const QColor BlackColour(0, 0, 0);

class PickingTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        catalogue = BuildCataloguePicture();
    }

    // Pixels of Pic1 that differ from the catalogue, with their colours.
    std::map<std::pair<int, int>, QColor> marks() const
    {
        std::map<std::pair<int, int>, QColor> found;
        const QImage &shown = Pic1()->shown();
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 220; ++x)
                if (shown.pixelColor(x, y) != qcolour(catalogue.at(x, y)))
                    found[{x, y}] = shown.pixelColor(x, y);
        return found;
    }

    // The outline of a rectangle, in black, clipped to Pic1.
    static std::map<std::pair<int, int>, QColor> frame(int x1, int y1, int x2, int y2)
    {
        std::map<std::pair<int, int>, QColor> f;
        for (int x = std::max(0, std::min(x1, x2)); x <= std::min(219, std::max(x1, x2)); ++x)
            for (int y = std::max(0, std::min(y1, y2)); y <= std::min(219, std::max(y1, y2)); ++y)
                if (x == x1 || x == x2 || y == y1 || y == y2)
                    f[{x, y}] = BlackColour;
        return f;
    }

    // Marks that are not black on a black catalogue pixel do not show as a
    // difference: compare against a frame only where it changes something.
    std::map<std::pair<int, int>, QColor> visible(std::map<std::pair<int, int>, QColor> m) const
    {
        std::erase_if(m,
                      [&](const auto &e) { return qcolour(catalogue.at(e.first.first, e.first.second)) == e.second; });
        return m;
    }

    CataloguePicture catalogue;
};

TEST_F(PickingTest, PressWithAnyButtonChoosesThePointMarksItAndShowsC)
{
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        pic1(QEvent::MouseButtonPress, 165, 55, button, button);
        EXPECT_EQ(form->state().DownX, 165.0f);
        EXPECT_EQ(form->state().DownY, 55.0f);
        EXPECT_EQ(LblCxCy()->text(), QStringLiteral("Cx= 1.000000\r\rCy= 1.000000 "));
        EXPECT_EQ(Pic1()->shown().pixelColor(165, 55), Yellow);
        pic1(QEvent::MouseButtonRelease, 165, 55, button, Qt::NoButton);
    }
    // The typical request's point, and one with a negative Cy.
    pic1(QEvent::MouseButtonPress, 88, 88, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(LblCxCy()->text(), QStringLiteral("Cx= -0.400000\r\rCy= 0.400000 "));
    // A second button pressed during the drag moves the point and the label.
    pic1(QEvent::MouseButtonPress, 219, 219, Qt::RightButton, Qt::LeftButton | Qt::RightButton);
    EXPECT_EQ(LblCxCy()->text(), QStringLiteral("Cx= 1.981818\r\rCy= -1.981818"));
    EXPECT_EQ(form->state().DownX, 219.0f);
}

TEST_F(PickingTest, PressMarkStaysBesideEarlierDrawing)
{
    pic1(QEvent::MouseButtonPress, 10, 10, Qt::LeftButton, Qt::LeftButton);
    pic1(QEvent::MouseButtonRelease, 20, 10, Qt::LeftButton, Qt::NoButton); // square 10..20
    pic1(QEvent::MouseButtonPress, 100, 100, Qt::LeftButton, Qt::LeftButton);
    auto expected = visible(frame(10, 10, 20, 20));
    expected[{100, 100}] = Yellow;
    EXPECT_EQ(marks(), expected);
}

TEST_F(PickingTest, RubberBandFollowsTheLeftButtonAlone)
{
    pic1(QEvent::MouseButtonPress, 100, 100, Qt::LeftButton, Qt::LeftButton);
    pic1(QEvent::MouseMove, 150, 120, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(marks(), visible(frame(100, 100, 150, 120))); // the yellow mark is gone
    pic1(QEvent::MouseMove, 130, 90, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(marks(), visible(frame(100, 100, 130, 90)));

    // Another button with the left one, or none: nothing is drawn or wiped.
    const auto before = marks();
    pic1(QEvent::MouseMove, 50, 50, Qt::NoButton, Qt::LeftButton | Qt::RightButton);
    pic1(QEvent::MouseMove, 60, 60, Qt::NoButton, Qt::RightButton);
    pic1(QEvent::MouseMove, 70, 70, Qt::NoButton, Qt::MiddleButton);
    pic1(QEvent::MouseMove, 80, 80, Qt::NoButton, Qt::NoButton);
    EXPECT_EQ(marks(), before);
}

TEST_F(PickingTest, ReleaseDrawsTheSquareOfTheHorizontalDistance)
{
    struct Case {
        QPoint press, release, farCorner;
    };
    const std::vector<Case> cases = {
        {{100, 100}, {150, 120}, {150, 150}}, // below: downwards
        {{100, 100}, {60, 40}, {60, 60}}, // above: upwards
        {{100, 100}, {130, 100}, {130, 130}}, // level: downwards
        {{100, 100}, {100, 100}, {100, 100}}, // a click: the one pixel
        {{200, 50}, {300, 60}, {300, 150}}, // past the edge: only what is inside shows
    };
    for (const Case &c : cases) {
        pic1(QEvent::MouseButtonPress, c.press.x(), c.press.y(), Qt::LeftButton, Qt::LeftButton);
        pic1(QEvent::MouseMove, c.release.x(), c.release.y(), Qt::NoButton, Qt::LeftButton);
        pic1(QEvent::MouseButtonRelease, c.release.x(), c.release.y(), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(form->state().UpX, float(c.release.x()));
        EXPECT_EQ(form->state().UpY, float(c.release.y()));
        EXPECT_EQ(marks(), visible(frame(c.press.x(), c.press.y(), c.farCorner.x(), c.farCorner.y())))
            << c.press.x() << "," << c.press.y() << " -> " << c.release.x() << "," << c.release.y();
    }
    // Any button's release draws the square.
    pic1(QEvent::MouseButtonPress, 20, 20, Qt::RightButton, Qt::RightButton);
    pic1(QEvent::MouseButtonRelease, 30, 25, Qt::RightButton, Qt::NoButton);
    EXPECT_EQ(marks(), visible(frame(20, 20, 30, 30)));
}

TEST_F(PickingTest, DragOutsideThePictureUsesThePositionsUnchanged)
{
    pic1(QEvent::MouseButtonPress, 200, 200, Qt::LeftButton, Qt::LeftButton);
    pic1(QEvent::MouseMove, -500, 5000, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(marks(), visible(frame(200, 200, -500, 5000)));
    pic1(QEvent::MouseMove, 100000, -100000, Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(marks(), visible(frame(200, 200, 100000, -100000)));
    pic1(QEvent::MouseButtonRelease, -30000, -30000, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(form->state().UpX, -30000.0f);
    EXPECT_EQ(marks(), visible(frame(200, 200, -30000, 200 - 30200)));
    // c is that of the press point alone.
    EXPECT_EQ(LblCxCy()->text(), QStringLiteral("Cx= 1.636364\r\rCy= -1.636364"));
}

TEST_F(PickingTest, BeforeAnyPressTheEmptyPointCountsAsTheCorner)
{
    form->form().pic1_MouseMove(1, 30, 40);
    EXPECT_EQ(marks(), visible(frame(0, 0, 30, 40)));
    form->form().pic1_MouseUp(1, 30, 40);
    EXPECT_EQ(marks(), visible(frame(0, 0, 30, 30)));
    EXPECT_FALSE(form->state().DownX.has_value());
    EXPECT_EQ(LblCxCy()->text(), QString());
}

TEST_F(PickingTest, TheBorderIsNoPartOfThePicture)
{
    pic1(QEvent::MouseButtonPress, -1, -1, Qt::LeftButton, Qt::LeftButton);
    pic1(QEvent::MouseButtonRelease, -1, -1, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(form->state().DownX.has_value());
    EXPECT_TRUE(marks().empty());
    pic1(QEvent::MouseButtonPress, 0, 219, Qt::LeftButton, Qt::LeftButton);
    EXPECT_EQ(form->state().DownX, 0.0f);
    EXPECT_EQ(form->state().DownY, 219.0f);
}

TEST_F(PickingTest, MovesOverTheBareWindowAndLabelsLeavePic1Alone)
{
    pic1(QEvent::MouseButtonPress, 50, 50, Qt::LeftButton, Qt::LeftButton);
    pic1(QEvent::MouseButtonRelease, 50, 50, Qt::LeftButton, Qt::NoButton);
    const auto before = marks();
    QTest::mouseMove(form.get(), QPoint(235, 100));
    QTest::mouseMove(Label1(), QPoint(20, 20));
    EXPECT_EQ(marks(), before);
}

TEST_F(PickingTest, ChosenPointIsWhatTheButtonDraws)
{
    pic1(QEvent::MouseButtonPress, 165, 55, Qt::LeftButton, Qt::LeftButton);
    pic1(QEvent::MouseMove, 10, 10, Qt::NoButton, Qt::LeftButton);
    pic1(QEvent::MouseButtonRelease, 30, 200, Qt::LeftButton, Qt::NoButton);
    QTest::mouseClick(CmdJulia(), Qt::LeftButton);
    int stayed = 0;
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 220; ++x)
            stayed += Pic2()->shown().pixelColor(x, y) != BlackColour;
    EXPECT_EQ(stayed, 4); // c = 1 + i
    EXPECT_EQ(Pic2()->shown().pixelColor(55, 55), QColor(255, 215, 0));
}

// Records, in order, each caption change of the window and each time Pic2 is
// painted (what reaches the screen), with the time of each paint on the
// monotonic clock that the area's frame interval is measured on.
class ScreenRecorder : public QObject {
public:
    ScreenRecorder(QWidget *window, QWidget *picture) : m_window(window), m_picture(picture)
    {
        window->installEventFilter(this);
        picture->installEventFilter(this);
        m_clock.start();
    }
    QStringList events;
    std::vector<qint64> paintTimesNs;

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (o == m_window && e->type() == QEvent::WindowTitleChange)
            events.append(m_window->windowTitle());
        if (o == m_picture && e->type() == QEvent::Paint) {
            events.append(QStringLiteral("paint"));
            paintTimesNs.push_back(m_clock.nsecsElapsed());
        }
        return false;
    }

private:
    QWidget *m_window;
    QWidget *m_picture;
    QElapsedTimer m_clock;
};

TEST_F(PickingTest, ButtonDrawsTheJuliaSetPixelForPixel)
{
    // Before any press: c = -2 + 2i, all black.
    QTest::mouseClick(CmdJulia(), Qt::LeftButton);
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 220; ++x)
            ASSERT_EQ(Pic2()->shown().pixelColor(x, y), BlackColour);

    pic1(QEvent::MouseButtonPress, 88, 88, Qt::LeftButton, Qt::LeftButton);
    pic1(QEvent::MouseButtonRelease, 88, 88, Qt::LeftButton, Qt::NoButton);
    QCoreApplication::processEvents();
    const QString resting
        = QStringLiteral("Cataloga gli insiemi di Julia - dal sito ") + QString::fromLatin1(SiteAddress);
    ScreenRecorder recorder(form.get(), Pic2());
    QTest::mouseClick(CmdJulia(), Qt::LeftButton);
    // The busy caption comes before anything of the run is painted, and the
    // resting one after the finished picture is.
    const QStringList &events = recorder.events;
    ASSERT_GE(events.size(), 3);
    EXPECT_EQ(events.front(), QStringLiteral("Attendere prego..."));
    EXPECT_EQ(events.back(), resting);
    EXPECT_EQ(events[events.size() - 2], QStringLiteral("paint"));
    EXPECT_EQ(events.count(QStringLiteral("paint")), events.size() - 2);
    // Between them the picture reaches the screen at display rate: a paint
    // while the run goes on comes a whole frame interval after the one before
    // it, and only the last, of the complete picture, may come sooner. A
    // paint per column or per pixel would come within microseconds.
    const std::vector<qint64> &paints = recorder.paintTimesNs;
    constexpr qint64 FrameIntervalNs = qint64{formlayout::FrameIntervalMs} * 1'000'000;
    std::size_t tooSoon = 0;
    for (std::size_t i = 1; i + 1 < paints.size(); ++i)
        tooSoon += paints[i] - paints[i - 1] < FrameIntervalNs;
    EXPECT_EQ(tooSoon, 0u) << "of " << paints.size() << " paints";

    const Picture expected = juliaPictureForPress(88, 88);
    int stayed = 0;
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 220; ++x) {
            ASSERT_EQ(Pic2()->shown().pixelColor(x, y), qcolour(expected.at(x, y))) << x << "," << y;
            stayed += expected.at(x, y) != Black;
        }
    EXPECT_EQ(stayed, 7587);
    EXPECT_EQ(Pic2()->shown().pixelColor(110, 110), QColor(97, 32, 0));

    // What is painted is what is held.
    QCoreApplication::processEvents();
    const QImage shot = form->grab().toImage();
    EXPECT_EQ(shot.pixelColor(250 + 110, 2 + 110), QColor(97, 32, 0));
    EXPECT_EQ(shot.pixelColor(250 + 110, 2 + 215), BlackColour);
}

TEST_F(PickingTest, AnAreaShownAfreshLosesItsDrawing)
{
    pic1(QEvent::MouseButtonPress, 88, 88, Qt::LeftButton, Qt::LeftButton);
    QTest::mouseClick(CmdJulia(), Qt::LeftButton);
    ASSERT_EQ(Pic2()->shown().pixelColor(110, 110), QColor(97, 32, 0));
    ASSERT_EQ(Pic1()->shown().pixelColor(88, 88), Yellow);

    // The window system shows the left half of Pic2 again (client coordinates).
    QExposeEvent left(QRegion(248, 0, 2 + 110, 224));
    QCoreApplication::sendEvent(form->windowHandle(), &left);
    EXPECT_EQ(Pic2()->shown().pixelColor(109, 110), BlackColour);
    EXPECT_EQ(Pic2()->shown().pixelColor(110, 110), QColor(97, 32, 0));
    EXPECT_EQ(Pic1()->shown().pixelColor(88, 88), Yellow); // untouched

    QExposeEvent all(QRegion(0, 0, 572, 334));
    QCoreApplication::sendEvent(form->windowHandle(), &all);
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 220; ++x)
            ASSERT_EQ(Pic2()->shown().pixelColor(x, y), BlackColour);
    EXPECT_TRUE(marks().empty());
}

// An area answers the size it draws into from the moment it exists: a window
// that was never shown still keeps the mark of a press, and its label follows.
TEST(UnshownFormTest, PressMarksThePointBeforeTheWindowIsEverShown)
{
    std::vector<std::pair<QString, QString>> requests;
    Form1 unshown(std::make_unique<RecordingOpener>(&requests));
    ASSERT_FALSE(unshown.isVisible());
    auto *Pic1 = controlOf<ScreenPictureArea>(unshown, "Pic1");
    EXPECT_EQ(Pic1->InnerWidth(), 220.0f);
    EXPECT_EQ(Pic1->InnerHeight(), 220.0f);
    ASSERT_EQ(Pic1->shown().size(), QSize(220, 220));
    const QPoint at(88 + formlayout::PictureBorder, 88 + formlayout::PictureBorder);
    QMouseEvent press(QEvent::MouseButtonPress, at, at, Pic1->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(Pic1, &press);
    EXPECT_EQ(controlOf<TextLabel>(unshown, "LblCxCy")->text(), QStringLiteral("Cx= -0.400000\r\rCy= 0.400000 "));
    EXPECT_EQ(Pic1->shown().pixelColor(88, 88), Yellow);
}

} // namespace
} // namespace juliacatalogue::testing
