/*
 * Turns the mouse and keyboard messages of the child controls into calls of the form's handlers,
 * then puts on screen what those handlers drew. MainWindow::handleControl offers its messages to
 * mouse() first, and the message loop offers keys to key() through takeKey() before dispatching
 * them. Both answer true for a message taken, which then gets no further handling. Between
 * messages, the mouse capture and m_linkPressed tie a press to its release.
 */
#include "windowinput.h"

#include "controlid.h"
#include "keyboardwalk.h"
#include "mousebuttons.h"

#include <windowsx.h>

#include <utility>

namespace juliacatalogue {

namespace {

// The one button a press, a double click's press or a release names, in the
// form's codes; the side buttons (XBUTTON1, XBUTTON2) are the form's Other.
short buttonOf(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
        return mousebuttons::Left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return mousebuttons::Right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return mousebuttons::Middle;
    default:
        return mousebuttons::Other;
    }
}

// The set of buttons a mouse message says are held.
short heldButtons(WPARAM wParam)
{
    return mousebuttons::heldSet((wParam & MK_LBUTTON) != 0, (wParam & MK_RBUTTON) != 0, (wParam & MK_MBUTTON) != 0,
                                 (wParam & (MK_XBUTTON1 | MK_XBUTTON2)) != 0);
}

// GetKeyState sets the top bit of its 16-bit result for a key that is down, hence the test for a
// negative value. It tells the state as of the message being handled, not of this instant.
bool held(int virtualKey)
{
    return GetKeyState(virtualKey) < 0;
}

FormKey formKeyOf(WPARAM virtualKey)
{
    switch (virtualKey) {
    case VK_LEFT:
        return FormKey::Left;
    case VK_RIGHT:
        return FormKey::Right;
    case VK_UP:
        return FormKey::Up;
    case VK_DOWN:
        return FormKey::Down;
    case VK_RETURN:
        return FormKey::Enter;
    case VK_SPACE:
        return FormKey::Space;
    default:
        return FormKey::Other;
    }
}

} // namespace

WindowInput::WindowInput(HWND window, Form &form, DibPictureArea &pic1, DibPictureArea &pic2)
    : m_window(window), m_form(form), m_pic1(pic1), m_pic2(pic2)
{ }

void WindowInput::showDrawing()
{
    m_pic1.show();
    m_pic2.show();
}

// Button and move messages are taken even where a control has no handler for them: a press on a
// plain label ends here with nothing done.
bool WindowInput::mouse(HWND window, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool picture = id == Pic1Id || id == Pic2Id;
    // The signed macros matter under capture: 5 pixels left of the control must read as -5, where
    // LOWORD would give 65531.
    const float x = m_pic1.pictureX(GET_X_LPARAM(lParam));
    const float y = m_pic1.pictureY(GET_Y_LPARAM(lParam));
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_XBUTTONDOWN:
    // The control class has CS_DBLCLKS, so the second press of a quick pair comes as a double
    // click in place of a button-down; a picture takes it as one more press.
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_XBUTTONDBLCLK:
        if (picture) {
            SetFocus(window);
            if (id == Pic1Id) {
                // A drag that leaves the picture still reports to it.
                SetCapture(window);
                m_form.pic1_MouseDown(buttonOf(message), x, y);
                showDrawing();
            }
        } else if (id == lblsitoId && message == WM_LBUTTONDOWN) {
            m_linkPressed = true;
            SetCapture(window);
        } else if (id == lblsitoId && message == WM_LBUTTONDBLCLK) {
            // A double click comes as press, release, double click, release. The first release has
            // already counted as a click; with the flag cleared, the last one does not count as
            // another.
            m_linkPressed = false;
            m_form.lblsito_DblClick();
        }
        return true;
    case WM_MOUSEMOVE:
        if (id == Pic1Id) {
            m_form.pic1_MouseMove(heldButtons(wParam), x, y);
            showDrawing();
        } else if (id == lblsitoId) {
            m_form.lblsito_MouseMove();
        }
        return true;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP:
        if (id == Pic1Id) {
            // A release names in wParam the buttons still down. With left and right held, letting
            // go of left keeps the capture, and the drag lasts until right is up too.
            if (heldButtons(wParam) == 0 && GetCapture() == window)
                ReleaseCapture();
            m_form.pic1_MouseUp(buttonOf(message), x, y);
            showDrawing();
        } else if (id == lblsitoId && message == WM_LBUTTONUP) {
            if (GetCapture() == window)
                ReleaseCapture();
            RECT inside;
            GetClientRect(window, &inside);
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            // The capture brings the release here wherever the pointer is, so a press that slides
            // off the link before it ends is no click.
            const bool click = m_linkPressed && PtInRect(&inside, at);
            m_linkPressed = false;
            if (click)
                m_form.lblsito_Click();
        }
        return true;
    default:
        return false;
    }
}

HWND WindowInput::stopWindow(tabcycle::Stop stop) const
{
    switch (stop) {
    case tabcycle::Stop::Pic1:
        return control(Pic1Id);
    case tabcycle::Stop::Pic2:
        return control(Pic2Id);
    case tabcycle::Stop::CmdJulia:
        return control(CmdJuliaId);
    case tabcycle::Stop::lblsito:
        return control(lblsitoId);
    }
    return nullptr;
}

// With the focus on none of the stops, the walk counts from the first one.
tabcycle::Stop WindowInput::focusedStop() const
{
    HWND focus = GetFocus();
    for (const tabcycle::Stop stop : tabcycle::TabOrder)
        if (stopWindow(stop) == focus)
            return stop;
    return tabcycle::TabOrder[0];
}

bool WindowInput::key(const MSG &message)
{
    if (message.message != WM_KEYDOWN || (message.hwnd != m_window && !IsChild(m_window, message.hwnd)))
        return false;
    const bool otherModifier = held(VK_CONTROL) || held(VK_MENU) || held(VK_LWIN) || held(VK_RWIN);
    if (message.wParam == VK_TAB) {
        // Tab with Ctrl, Alt or a Windows key is no step of the walk and goes on to Windows.
        if (otherModifier)
            return false;
        focusStop(m_form.tab(focusedStop(), held(VK_SHIFT)));
        return true;
    }

    KeyPress key;
    key.Key = formKeyOf(message.wParam);
    if (key.Key == FormKey::Other)
        return false;
    key.Shift = held(VK_SHIFT);
    key.OtherModifier = otherModifier;
    key.AutoRepeat = (message.lParam & (1L << 30)) != 0; // the key was down before this message

    // The second picture has no key handler, so apart from Tab its keys stay untaken and are
    // dispatched as usual.
    HWND focus = GetFocus();
    bool taken = false;
    if (focus == control(Pic1Id))
        taken = m_form.pic1_KeyDown(key);
    else if (focus == control(CmdJuliaId))
        taken = m_form.CmdJulia_KeyDown(key);
    else if (focus == control(lblsitoId))
        taken = m_form.lblsito_KeyDown(key);
    if (taken)
        showDrawing();
    return taken;
}

} // namespace juliacatalogue
