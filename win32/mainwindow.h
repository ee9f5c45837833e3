#pragma once

#include "controlid.h"
#include "dibpicturearea.h"
#include "form.h"
#include "formlayout.h"
#include "windowinput.h"
#include "windowpainter.h"

#include <windows.h>

#include <memory>
#include <string>

namespace juliacatalogue {

// The program's one window on Win32 and GDI: the catalogue picture, the
// Julia picture, the button that draws, the parameter label, the
// explanation and the site link, each a child window, whose events it hands
// to the form's handlers (WindowInput) and which it paints (WindowPainter,
// DibPictureArea).
class MainWindow final : private FormView {
public:
    explicit MainWindow(HINSTANCE instance);
    ~MainWindow() override;
    MainWindow(const MainWindow &) = delete;
    MainWindow &operator=(const MainWindow &) = delete;

    HWND handle() const { return m_window; }
    void show(int showCommand);

    using Form = juliacatalogue::Form<DibPictureArea>;
    Form &form() { return m_form; }
    DibPictureArea &pic1() { return m_pic1; }

    // Keys the form and the keyboard walk take before the controls see them.
    bool takeKey(const MSG &message);

private:
    static LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK controlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleControl(HWND control, int id, UINT message, WPARAM wParam, LPARAM lParam);

    // The window's messages, each handled by name; a bool says whether the
    // message was taken (false: Windows' own handling follows).
    LRESULT onPaint();
    bool onCommand(WPARAM wParam);
    bool onDrawItem(WPARAM wParam, LPARAM lParam);
    bool onMaximiseAsked(UINT message, WPARAM wParam);
    bool onActivate(WPARAM wParam);
    void giveFocusBack();
    void onUiState(WPARAM wParam);
    LRESULT onDpiChanged(WPARAM wParam, LPARAM lParam);
    LRESULT onClose();

    void create(HINSTANCE instance);
    void layOut(int dpi);
    HWND control(int id) const { return GetDlgItem(m_window, id); }
    // A maximised state, whoever set it, taken back.
    void refuseMaximised();

    bool focusMarks() const { return m_form.showsFocusMarks(); }
    bool linkMarked() const { return focusMarks() && GetFocus() == control(lblsitoId); }

    // What the form asks of the window.
    void setCaption(const std::string &text) override;
    void setParameterText(const std::string &text) override;
    void setLblsitoLook(Colour textColour, bool bold) override;
    void openPage(const std::string &address) override;
    void showFocusMarks() override;
    std::string decimalSeparator() override;

    HWND m_window = nullptr;
    DibPictureArea m_pic1;
    DibPictureArea m_pic2;
    Form m_form;
    std::unique_ptr<WindowPainter> m_painter;
    std::unique_ptr<WindowInput> m_input;
    WNDPROC m_buttonProcedure = nullptr; // the system's, under ours
    bool m_closed = false; // closed by the user: the program ends, the window with it
    HWND m_lastFocus = nullptr; // the stop that had the focus when the window was left
};

} // namespace juliacatalogue
