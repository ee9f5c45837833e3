// The window without a mouse, on the offscreen platform: the arrow keys on
// the catalogue, Enter, the focus cycle with the link, the focus mark; and the
// link's double click and cursor.
#include "buildsettings.h"
#include "formfixture.h"
#include "focusmark.h"
#include "juliapicture.h"

#include <QAccessible>
#include <QWindow>

namespace juliacatalogue::testing {
namespace {

class KeyboardTest : public FormTest {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        catalogue = BuildCataloguePicture();
    }

    static void key(QWidget *widget, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(widget, k, modifiers);
    }

    // Pixels of Pic1 that are not the catalogue's.
    std::vector<QPoint> marks() const
    {
        std::vector<QPoint> found;
        const QImage &shown = Pic1()->shown();
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 220; ++x)
                if (shown.pixelColor(x, y) != qcolour(catalogue.at(x, y)))
                    found.emplace_back(x, y);
        return found;
    }

    // The point chosen last, as a click leaves it: press and release there.
    void expectClickAt(QPoint p, const QString &label, const char *what)
    {
        const float x = static_cast<float>(p.x());
        const float y = static_cast<float>(p.y());
        EXPECT_EQ(form->state().DownX, x) << what;
        EXPECT_EQ(form->state().DownY, y) << what;
        EXPECT_EQ(form->state().UpX, x) << what;
        EXPECT_EQ(form->state().UpY, y) << what;
        EXPECT_EQ(LblCxCy()->text(), label) << what;
        // The release wiped the yellow mark and drew the square of side 0:
        // one black pixel, which a black catalogue pixel hides.
        const std::vector<QPoint> expected
            = catalogue.at(p.x(), p.y()) == Black ? std::vector<QPoint>{} : std::vector<QPoint>{p};
        EXPECT_EQ(marks(), expected) << what;
        EXPECT_EQ(Pic1()->shown().pixelColor(p), QColor(0, 0, 0)) << what;
    }

    bool pic2Shows(const Picture &expected) const
    {
        const QImage &shown = Pic2()->shown();
        for (int y = 0; y < 220; ++y)
            for (int x = 0; x < 220; ++x)
                if (shown.pixelColor(x, y) != qcolour(expected.at(x, y)))
                    return false;
        return true;
    }

    CataloguePicture catalogue;
};

TEST_F(KeyboardTest, ArrowsOnTheCatalogueStepTheChosenPointAsClicks)
{
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint point; // afterwards
        const char *label; // c = (4x - 440) / 220 + i (440 - 4y) / 220
        const char *what;
    };
    // In order, from nothing pressed. (The centre row's Cy is -0, written
    // without a sign.)
    const Case cases[] = {
        {Qt::Key_Right,
         Qt::NoModifier,
         {111, 110},
         "Cx= 0.018182\r\rCy= 0.000000 ",
         "the first step starts at the centre"},
        {Qt::Key_Down, Qt::ShiftModifier, {111, 120}, "Cx= 0.018182\r\rCy= -0.181818", "Shift: ten pixels"},
        {Qt::Key_Up, Qt::KeypadModifier, {111, 119}, "Cx= 0.018182\r\rCy= -0.163636", "the keypad's arrows"},
        {Qt::Key_Left,
         Qt::ShiftModifier | Qt::KeypadModifier,
         {101, 119},
         "Cx= -0.163636\r\rCy= -0.163636",
         "the keypad's with Shift"},
        {Qt::Key_Right,
         Qt::ControlModifier,
         {101, 119},
         "Cx= -0.163636\r\rCy= -0.163636",
         "with Ctrl, left to the desktop"},
        {Qt::Key_Right, Qt::AltModifier, {101, 119}, "Cx= -0.163636\r\rCy= -0.163636", "with Alt, left to the desktop"},
    };
    for (const Case &c : cases) {
        key(Pic1(), c.key, c.modifiers);
        expectClickAt(c.point, QString::fromLatin1(c.label), c.what);
    }
}

TEST_F(KeyboardTest, EnterOnTheCatalogueOrTheButtonDrawsAsSpaceOnTheButtonDoes)
{
    struct Case {
        QWidget *target;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QPoint press;
    };
    const Case cases[] = {
        {Pic1(), Qt::Key_Return, Qt::NoModifier, {165, 55}},
        {Pic1(), Qt::Key_Enter, Qt::KeypadModifier, {88, 88}},
        {CmdJulia(), Qt::Key_Return, Qt::NoModifier, {110, 110}},
        {CmdJulia(), Qt::Key_Enter, Qt::KeypadModifier, {30, 110}},
        {CmdJulia(), Qt::Key_Space, Qt::NoModifier, {124, 110}},
    };
    for (const Case &c : cases) {
        pic1(QEvent::MouseButtonPress, c.press.x(), c.press.y(), Qt::LeftButton, Qt::LeftButton);
        pic1(QEvent::MouseButtonRelease, c.press.x(), c.press.y(), Qt::LeftButton, Qt::NoButton);
        key(c.target, c.key, c.modifiers);
        EXPECT_TRUE(pic2Shows(juliaPictureForPress(c.press.x(), c.press.y())))
            << c.target->objectName().toStdString() << " " << c.press.x() << "," << c.press.y();
    }

    // Enter held down draws once, as Space does: its repeats draw nothing more.
    key(Pic1(), Qt::Key_Left);
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), true);
    QApplication::sendEvent(Pic1(), &repeat);
    EXPECT_TRUE(pic2Shows(juliaPictureForPress(124, 110)));
}

TEST_F(KeyboardTest, TabReachesTheLinkWhichEnterOrSpaceOpens)
{
    // Backwards from the first stop: the cycle's last.
    ASSERT_EQ(QApplication::focusWidget(), Pic1());
    key(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), lblsito());

    key(lblsito(), Qt::Key_Return);
    key(lblsito(), Qt::Key_Space);
    key(lblsito(), Qt::Key_Enter, Qt::KeypadModifier);
    key(lblsito(), Qt::Key_X);
    key(lblsito(), Qt::Key_Return, Qt::ControlModifier);
    ASSERT_EQ(requests.size(), 3u);
    for (const auto &request : requests)
        EXPECT_EQ(request.first, QString::fromLatin1(PageAddress));

    // A click on the link opens it but leaves the focus where it was.
    Pic1()->setFocus();
    QTest::mouseClick(lblsito(), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(requests.size(), 4u);
    EXPECT_EQ(QApplication::focusWidget(), Pic1());
}

TEST_F(KeyboardTest, FocusMarkShowsOnlyOnceTheKeyboardHasMovedTheFocus)
{
    auto *mark = form->findChild<FocusMark *>();
    ASSERT_NE(mark, nullptr);
    EXPECT_FALSE(mark->isVisible()) << "at start";
    // The mouse alone moves the focus without showing it.
    QTest::mouseClick(Pic2(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    ASSERT_EQ(QApplication::focusWidget(), Pic2());
    EXPECT_FALSE(mark->isVisible()) << "after a click";
    // Nor does the button, which draws its own, after a press of the mouse.
    const QImage unfocused = CmdJulia()->grab().toImage();
    QTest::mousePress(CmdJulia(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), CmdJulia());
    QTest::mouseRelease(CmdJulia(), Qt::LeftButton, Qt::NoModifier, QPoint(-10, -10)); // off it: no run
    EXPECT_EQ(CmdJulia()->grab().toImage(), unfocused) << "the button after a click";
    Pic2()->setFocus(Qt::MouseFocusReason);

    // From the first Tab on, each stop shows it, on its edge; the link's goes
    // round it, over the bare window.
    key(Pic2(), Qt::Key_Tab);
    EXPECT_FALSE(mark->isVisible()) << "the button draws its own";
    // The button's dotted mark: its outer pixels four in from the button's
    // sides, counting the side's own (columns 3 and 85 of the 89, rows 3 and
    // 69 of the 73), and nothing else changed.
    const QImage focused = CmdJulia()->grab().toImage();
    ASSERT_EQ(focused.size(), QSize(89, 73));
    QRect changed;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (focused.pixel(x, y) != unfocused.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    EXPECT_EQ(changed, QRect(QPoint(3, 3), QPoint(85, 69))) << "the button after a Tab";
    key(CmdJulia(), Qt::Key_Tab);
    EXPECT_TRUE(mark->isVisible());
    EXPECT_EQ(mark->geometry(), lblsito()->geometry().adjusted(-2, -2, 2, 2));
    // The mark takes no mouse input: a click through it reaches the link.
    QTest::mouseClick(form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      lblsito()->geometry().topLeft() + QPoint(5, 5));
    EXPECT_EQ(requests.size(), 1u);
    key(lblsito(), Qt::Key_Tab);
    EXPECT_EQ(mark->geometry(), Pic1()->geometry());
    QTest::mouseClick(Pic2(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
    EXPECT_TRUE(mark->isVisible()) << "once shown, it follows the mouse's focus too";
    EXPECT_EQ(mark->geometry(), Pic2()->geometry());

    // On the border only: the picture shows through untouched.
    const QImage window = form->grab().toImage();
    const QRect inside = Pic2()->geometry().adjusted(2, 2, -2, -2);
    for (int y = 0; y < inside.height(); ++y)
        for (int x = 0; x < inside.width(); ++x)
            ASSERT_EQ(window.pixelColor(inside.x() + x, inside.y() + y), QColor(0, 0, 0)) << x << "," << y;
}

TEST_F(KeyboardTest, TheCatalogueSaysHowToChooseWithTheKeys)
{
    QAccessibleInterface *pic1 = QAccessible::queryAccessibleInterface(Pic1());
    ASSERT_NE(pic1, nullptr);
    const QString description = pic1->text(QAccessible::Description);
    for (const char *word : {"freccia", "pixel", "Maiusc", "dieci", "Invio"})
        EXPECT_TRUE(description.contains(QLatin1String(word))) << word << " in " << description.toStdString();
}

TEST_F(KeyboardTest, LinkShowsTheHandOfLinks)
{
    EXPECT_EQ(lblsito()->cursor().shape(), Qt::PointingHandCursor);
    for (QWidget *other : std::initializer_list<QWidget *>{form.get(), Label2(), Pic1(), CmdJulia()})
        EXPECT_EQ(other->cursor().shape(), Qt::ArrowCursor) << other->objectName().toStdString();
}

// Through the toolkit's own double-click detection, from events at the window.
TEST_F(KeyboardTest, DoubleClickOnTheLinkAsksOnceAndSeparateClicksEachAsk)
{
    QWindow *window = form->windowHandle();
    const QPoint onLink = lblsito()->geometry().center();
    QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, onLink);
    EXPECT_EQ(requests.size(), 1u);
    // QTest puts a double-click interval between one click and the next.
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onLink);
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onLink);
    EXPECT_EQ(requests.size(), 3u);
}

} // namespace
} // namespace juliacatalogue::testing
