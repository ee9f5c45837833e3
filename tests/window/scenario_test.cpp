// Every scenario of the editions' shared table, on the desktop window on the
// offscreen platform, through the events Qt delivers.

#include "captions.h"
#include "formfixture.h"
#include "scenarios.h"

#include <QWindow>

#include <cstdlib>

namespace juliacatalogue::testing {
namespace {

using scenarios::Scenario;
using scenarios::Step;

const std::vector<Scenario> &table()
{
    // Read on the first call and then kept, so the instantiation at the end of the file does not
    // depend on the order in which globals are initialised.
    static const std::vector<Scenario> scenarios = scenarios::readTable(JULIA_CATALOGUE_SCENARIOS);
    return scenarios;
}

// The separator the locale the test runs in writes, as ctest sets it.
std::string expectedSeparator()
{
    const char *separator = std::getenv("JULIA_CATALOGUE_EXPECTED_SEPARATOR");
    return separator ? separator : ".";
}

// Expects a single button, since it compares for equality: a set of two, or none, comes out as the
// left one. Sets go through `qtButtons`.
Qt::MouseButton qtButton(int button)
{
    return button == scenarios::RightButton ? Qt::RightButton : button == scenarios::MiddleButton ? Qt::MiddleButton : Qt::LeftButton;
}

Qt::MouseButtons qtButtons(int set)
{
    Qt::MouseButtons buttons;
    for (const int b : {scenarios::LeftButton, scenarios::RightButton, scenarios::MiddleButton})
        if (set & b)
            buttons |= qtButton(b);
    return buttons;
}

// Enter is the main Return key here; Qt has a separate `Key_Enter` for the keypad.
Qt::Key qtKey(scenarios::Key key)
{
    switch (key) {
    case scenarios::Key::Left:
        return Qt::Key_Left;
    case scenarios::Key::Right:
        return Qt::Key_Right;
    case scenarios::Key::Up:
        return Qt::Key_Up;
    case scenarios::Key::Down:
        return Qt::Key_Down;
    case scenarios::Key::Enter:
        return Qt::Key_Return;
    case scenarios::Key::Space:
        return Qt::Key_Space;
    }
    return Qt::Key_unknown;
}

// Pixels of an area's drawable region that differ from a picture, and the first.
std::string difference(const QImage &shown, const Picture &expected)
{
    // Scans row by row and compares colour only, masking out the alpha byte. `count++` runs just
    // for pixels that differ, so the position is noted once. Differences at (3, 0) and (7, 2) give
    // "2 pixels differ, first at (3, 0)"; equal pictures give an empty string.
    int count = 0;
    std::string first;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if ((shown.pixel(x, y) & 0xFFFFFFu) != expected.at(x, y).rgb() && count++ == 0)
                first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ," + first;
}

class ScenarioTest : public FormTest, public ::testing::WithParamInterface<Scenario> {
protected:
    void SetUp() override
    {
        FormTest::SetUp();
        // The key steps are sent to `QApplication::focusWidget()`, which is null while no window
        // of the application is active.
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // Connected after the window is shown, so titles set during start-up are not recorded.
        QObject::connect(form.get(), &QWidget::windowTitleChanged,
                         [this](const QString &title) { captions.push_back(title.toStdString()); });
    }

    QWidget *stopWidget(scenarios::Stop stop) const
    {
        switch (stop) {
        case scenarios::Stop::Catalogue:
            return form->Pic1;
        case scenarios::Stop::Picture:
            return form->Pic2;
        case scenarios::Stop::Button:
            return form->CmdJulia;
        case scenarios::Stop::Link:
            return form->lblsito;
        }
        return nullptr;
    }

    // Carries out a step that is input and passes the other kinds on to `check`. A failed `ASSERT`
    // returns only from here, so the caller has to look for it.
    void make(const Step &step)
    {
        QWindow *window = form->windowHandle();
        // Clicks on the link go to the native window, so that Qt itself finds the widget under the
        // point. `geometry()` is relative to the label's parent, which fits only while the label
        // sits directly in the window.
        const QPoint onLink = form->lblsito->geometry().center();
        switch (step.kind) {
        case Step::Kind::Press:
            // Qt counts the pressed button among the held ones in a press event, but no longer in
            // its release, so the set is updated before each event is sent. With left held,
            // pressing right sends both; releasing left then sends right alone.
            m_held |= step.buttons;
            pic1(QEvent::MouseButtonPress, step.x, step.y, qtButton(step.buttons), qtButtons(m_held));
            break;
        case Step::Kind::Move:
            // A move names no button of its own, and its held set comes from the step, not from
            // `m_held`.
            pic1(QEvent::MouseMove, step.x, step.y, Qt::NoButton, qtButtons(step.buttons));
            break;
        case Step::Kind::Release:
            m_held &= ~step.buttons;
            pic1(QEvent::MouseButtonRelease, step.x, step.y, qtButton(step.buttons), qtButtons(m_held));
            break;
        case Step::Kind::ClickButton:
            QTest::mouseClick(form->CmdJulia, Qt::LeftButton);
            break;
        case Step::Kind::ClickLink:
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onLink);
            break;
        case Step::Kind::DoubleClickLink:
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, onLink);
            break;
        // Presses Tab at least once, even if the target already has the focus, and at most five
        // times, so a widget that Tab cannot reach fails the step instead of looping for ever.
        case Step::Kind::TabTo: {
            QWidget *target = stopWidget(step.stop);
            int presses = 0;
            do
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            while (QApplication::focusWidget() != target && ++presses < 5);
            ASSERT_EQ(QApplication::focusWidget(), target);
            break;
        }
        case Step::Kind::KeyPress:
            QTest::keyClick(QApplication::focusWidget(), qtKey(step.key),
                            step.shift ? Qt::ShiftModifier : Qt::NoModifier);
            break;
        default:
            check(step);
        }
    }

    // Uses `EXPECT` throughout, so one wrong result does not hide those of later steps.
    void check(const Step &step)
    {
        switch (step.kind) {
        case Step::Kind::Label:
            EXPECT_EQ(form->LblCxCy->text(),
                      QString::fromStdString(scenarios::labelWithSeparator(step.text, expectedSeparator())));
            break;
        case Step::Kind::LabelEmpty:
            EXPECT_EQ(form->LblCxCy->text(), QString());
            break;
        case Step::Kind::Pic1:
            EXPECT_EQ(difference(form->Pic1->shown(), step.expected), "");
            break;
        case Step::Kind::Pic2:
            EXPECT_EQ(difference(form->Pic2->shown(), step.expected), "");
            break;
        case Step::Kind::Captions:
            EXPECT_TRUE(scenarios::captionsOfRuns(captions, restingCaption().toStdString()))
                << captions.size() << " captions";
            // Each caption step judges only the titles set since the one before it.
            captions.clear();
            break;
        case Step::Kind::Pages:
            // The requests are not cleared, so the count is the total since the scenario began.
            EXPECT_EQ(requests.size(), static_cast<std::size_t>(step.count));
            for (const auto &[address, folder] : requests)
                EXPECT_EQ(address, QString::fromLatin1(PageAddress));
            break;
        default:
            break;
        }
    }

    std::vector<std::string> captions;

private:
    // The buttons down after the presses and releases so far, as a set of the table's button bits.
    int m_held = 0;
};

TEST_P(ScenarioTest, RunsAsTheTableSays)
{
    for (const Step &step : GetParam().steps) {
        // Adds the step's line to the message of any failure below.
        SCOPED_TRACE(step.line);
        make(step);
        // Later steps build on the state this one should have left, so the scenario ends here.
        if (HasFatalFailure())
            return;
    }
}

// GoogleTest does not accept hyphens in the names of parameterised tests: `drag-off` becomes
// `drag_off`. Names must still be unique after the change.
std::string scenarioName(const ::testing::TestParamInfo<Scenario> &info)
{
    std::string name = info.param.name;
    for (char &c : name)
        if (c == '-')
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioTest, ::testing::ValuesIn(table()), scenarioName);

} // namespace
} // namespace juliacatalogue::testing
