#pragma once

// The actions of the editions' shared scenario table made on the desktop
// window on the offscreen platform, through the events Qt delivers: one
// maker for the table's runner and for the random steps.

#include "formfixture.h"
#include "scenarios.h"

#include <QKeyEvent>
#include <QPointingDevice>
#include <QWindow>

#include <memory>

namespace juliacatalogue::testing {

class ScenarioSteps {
public:
    using Step = scenarios::Step;

    explicit ScenarioSteps(QWidget &window) : m_window(window) { }

    static Qt::MouseButton qtButton(int button)
    {
        switch (button) {
        case scenarios::RightButton:
            return Qt::RightButton;
        case scenarios::MiddleButton:
            return Qt::MiddleButton;
        case scenarios::OtherButton:
            return Qt::XButton1;
        default:
            return Qt::LeftButton;
        }
    }

    static Qt::MouseButtons qtButtons(int set)
    {
        Qt::MouseButtons buttons;
        for (const int b :
             {scenarios::LeftButton, scenarios::RightButton, scenarios::MiddleButton, scenarios::OtherButton})
            if (set & b)
                buttons |= qtButton(b);
        return buttons;
    }

    static Qt::Key qtKey(scenarios::Key key)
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

    QWidget *stopWidget(scenarios::Stop stop) const
    {
        switch (stop) {
        case scenarios::Stop::Pic1:
            return control("Pic1");
        case scenarios::Stop::Pic2:
            return control("Pic2");
        case scenarios::Stop::CmdJulia:
            return control("CmdJulia");
        case scenarios::Stop::lblsito:
            return control("lblsito");
        }
        return nullptr;
    }

    // Where a key goes: the control with the focus, or the active window
    // when none has it (as on a window shown again).
    static QWidget *keyTarget()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    }

    // A key held down where the focus is: its press, the presses the
    // keyboard repeats, its release (which Qt marks as repeated too, but for
    // the last).
    static void holdKey(Qt::Key key, int repeats, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent first(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(keyTarget(), &first);
        for (int i = 0; i < repeats; ++i) {
            QKeyEvent up(QEvent::KeyRelease, key, modifiers, QString(), true);
            QApplication::sendEvent(keyTarget(), &up);
            QKeyEvent again(QEvent::KeyPress, key, modifiers, QString(), true);
            QApplication::sendEvent(keyTarget(), &again);
        }
        QKeyEvent last(QEvent::KeyRelease, key, modifiers);
        QApplication::sendEvent(keyTarget(), &last);
    }

    void make(const Step &step)
    {
        if (step.pointer != scenarios::Pointer::Mouse
            && (step.kind == Step::Kind::Press || step.kind == Step::Kind::Move || step.kind == Step::Kind::Release)) {
            touch(step);
            return;
        }
        QWindow *window = m_window.windowHandle();
        const QPoint onLink = control("lblsito")->geometry().center();
        const Qt::KeyboardModifiers shift = step.shift ? Qt::ShiftModifier : Qt::NoModifier;
        switch (step.kind) {
        case Step::Kind::Press:
            m_held |= step.buttons;
            pic1(QEvent::MouseButtonPress, step, qtButton(step.buttons), qtButtons(m_held));
            break;
        case Step::Kind::Move:
            pic1(QEvent::MouseMove, step, Qt::NoButton, qtButtons(step.buttons));
            break;
        case Step::Kind::Release:
            m_held &= ~step.buttons;
            pic1(QEvent::MouseButtonRelease, step, qtButton(step.buttons), qtButtons(m_held));
            break;
        case Step::Kind::ClickButton:
            QTest::mouseClick(control("CmdJulia"), Qt::LeftButton);
            break;
        case Step::Kind::ClickLink:
            QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, onLink);
            break;
        case Step::Kind::DoubleClickLink:
            QTest::mouseDClick(window, Qt::LeftButton, Qt::NoModifier, onLink);
            break;
        case Step::Kind::TabTo: {
            QWidget *target = stopWidget(step.stop);
            int presses = 0;
            do
                QTest::keyClick(keyTarget(), Qt::Key_Tab);
            while (QApplication::focusWidget() != target && ++presses < 5);
            ASSERT_EQ(QApplication::focusWidget(), target);
            break;
        }
        case Step::Kind::KeyPress:
            QTest::keyClick(keyTarget(), qtKey(step.key), shift);
            break;
        case Step::Kind::TabKey:
            QTest::keyClick(keyTarget(), step.shift ? Qt::Key_Backtab : Qt::Key_Tab, shift);
            break;
        case Step::Kind::KeyRepeat:
            holdKey(qtKey(step.key), step.count, shift);
            break;
        case Step::Kind::FocusAway:
            // Another window of the desktop takes the focus.
            if (!m_other) {
                m_other = std::make_unique<QWidget>();
                m_other->resize(100, 100);
            }
            m_other->show();
            m_other->activateWindow();
            ASSERT_TRUE(becomesActive(*m_other));
            break;
        case Step::Kind::FocusBack:
            m_window.activateWindow();
            ASSERT_TRUE(becomesActive(m_window));
            break;
        case Step::Kind::Resize:
            m_window.resize(step.x, step.y);
            QCoreApplication::processEvents();
            break;
        case Step::Kind::Hide:
            m_window.hide();
            QCoreApplication::processEvents();
            break;
        case Step::Kind::Show:
            m_window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
            m_window.activateWindow();
            ASSERT_TRUE(becomesActive(m_window));
            break;
        default:
            FAIL() << "not a step the runner knows: " << step.line;
        }
    }

private:
    // The window is the application's active one: the window system's
    // activation has reached the widgets, not only the window.
    // The offscreen platform leaves a window shown again inactive for the
    // widgets even once its QWindow is active: the application is told, as
    // a window manager would tell it.
    static bool becomesActive(QWidget &window)
    {
        if (QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; }, 200))
            return true;
        QApplication::setActiveWindow(&window);
        return QApplication::activeWindow() == &window;
    }

    QWidget *control(const char *name) const { return controlOf<QWidget>(m_window, name); }

    // Pic1's drawable pixel in the window's coordinates.
    QPoint inWindow(const Step &step) const
    {
        const QPoint inPic1(step.x + formlayout::PictureBorder, step.y + formlayout::PictureBorder);
        return control("Pic1")->mapTo(&m_window, inPic1);
    }

    // A Pic1 mouse event as the window system delivers it, from the mouse or
    // from a pen (a mouse event from a stylus, as Qt makes one for a widget
    // that takes no tablet events).
    void pic1(QEvent::Type type, const Step &step, Qt::MouseButton button, Qt::MouseButtons buttons) const
    {
        QWidget *area = control("Pic1");
        const QPoint at(step.x + formlayout::PictureBorder, step.y + formlayout::PictureBorder);
        QMouseEvent event(type, at, area->mapTo(&m_window, at), area->mapToGlobal(at), button, buttons, Qt::NoModifier,
                          step.pointer == scenarios::Pointer::Pen ? pen() : QPointingDevice::primaryPointingDevice());
        QApplication::sendEvent(area, &event);
    }

    static const QPointingDevice *pen()
    {
        static const QPointingDevice device(
            QStringLiteral("pen"), 4242, QInputDevice::DeviceType::Stylus, QPointingDevice::PointerType::Pen,
            QInputDevice::Capability::Position | QInputDevice::Capability::Pressure, 1, 3);
        return &device;
    }

    // A finger through the window system's touch events, which Qt turns
    // into mouse events for a widget that takes no touch; a pen as above.
    void touch(const Step &step)
    {
        if (step.pointer == scenarios::Pointer::Pen) {
            const QEvent::Type type = step.kind == Step::Kind::Press ? QEvent::MouseButtonPress
                : step.kind == Step::Kind::Move                      ? QEvent::MouseMove
                                                                     : QEvent::MouseButtonRelease;
            pic1(type, step, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                 type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton);
            return;
        }
        static QPointingDevice *const screen = QTest::createTouchDevice();
        QWindow *window = m_window.windowHandle();
        const QPoint at = inWindow(step);
        if (step.kind == Step::Kind::Press)
            QTest::touchEvent(window, screen).press(0, at, window);
        else if (step.kind == Step::Kind::Move)
            QTest::touchEvent(window, screen).move(0, at, window);
        else
            QTest::touchEvent(window, screen).release(0, at, window);
    }

    QWidget &m_window;
    int m_held = 0;
    std::unique_ptr<QWidget> m_other; // the window that takes the focus away
};

} // namespace juliacatalogue::testing
