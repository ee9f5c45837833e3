#pragma once

#include "dibpicturearea.h"
#include "form.h"
#include "formlayout.h"

#include <windows.h>

namespace juliacatalogue {

// The mouse and the keyboard on the window's controls, handed to the form's
// handlers: Win32's buttons and keys in the form's codes, the keyboard's walk
// round the stops, and the link's click made of a press and a release on it.
class WindowInput {
public:
    using Form = juliacatalogue::Form<DibPictureArea>;

    WindowInput(HWND window, Form &form, DibPictureArea &pic1, DibPictureArea &pic2);

    // A mouse message to the control `id`; false when it is none of the
    // input's.
    bool mouse(HWND control, int id, UINT message, WPARAM wParam, LPARAM lParam);
    // A key message before the controls see it; true when taken.
    bool key(const MSG &message);

    HWND stopWindow(tabcycle::Stop stop) const;
    void focusStop(tabcycle::Stop stop) const { SetFocus(stopWindow(stop)); }

    // What the areas drew goes to the screen, after each event the form handled.
    void showDrawing();

private:
    HWND control(int id) const { return GetDlgItem(m_window, id); }
    tabcycle::Stop focusedStop() const;

    HWND m_window;
    Form &m_form;
    DibPictureArea &m_pic1;
    DibPictureArea &m_pic2;
    bool m_linkPressed = false; // a left press on the link, not yet released
};

} // namespace juliacatalogue
