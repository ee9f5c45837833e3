#pragma once

#include "dibpicturearea.h"
#include "faces.h"
#include "form.h"
#include "formlayout.h"

#include <windows.h>

#include <memory>
#include <string>

namespace juliacatalogue {

// The program's one window on Win32 and GDI: the catalogue picture, the
// Julia picture, the button that draws, the parameter label, the
// explanation and the site link, each a child window, whose events it hands
// to the form's handlers.
class MainWindow final : private FormView {
public:
    // The controls' child-window ids, which are also their names to a reader
    // of the window from outside (GetDlgItem).
    enum Control : int { Pic1Id = 101, Pic2Id, CmdJuliaId, LblCxCyId, Label1Id, Label2Id, lblsitoId };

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
    LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT handleControl(HWND control, int id, UINT message, WPARAM wParam, LPARAM lParam);

    void create(HINSTANCE instance);
    void layOut(int dpi);
    int scaled(int pixels) const { return MulDiv(pixels, m_dpi, 96); }
    RECT scaledRect(const formlayout::Rect &r) const;
    HWND control(int id) const { return GetDlgItem(m_window, id); }

    // The bare window: its grey and Line2, in `dc` whose origin is the client
    // area's (a label paints what lies under it with this).
    void paintBare(HDC dc, const RECT &clip) const;
    void paintLabel(HWND label, int id, HDC dc) const;
    void paintButton(const DRAWITEMSTRUCT &item) const;

    // After each event the form handled: what the areas drew goes to the screen.
    void showDrawing();
    bool focusMarks() const { return m_focusMarks; }
    void showFocusMarks();
    void focusStop(formlayout::Stop stop);
    HWND stopWindow(formlayout::Stop stop) const;

    // What the form asks of the window.
    void setCaption(const std::string &text) override;
    void setParameterText(const std::string &text) override;
    void setSiteLinkLook(Colour textColour, bool bold) override;
    void openPage(const std::string &address) override;
    std::string decimalSeparator() override;

    HWND m_window = nullptr;
    int m_dpi = 96;
    std::unique_ptr<Faces> m_faces;
    DibPictureArea m_pic1;
    DibPictureArea m_pic2;
    Form m_form;
    Colour m_linkColour = formlayout::LinkBlue;
    bool m_linkBold = false;
    bool m_linkPressed = false; // a left press on the link, not yet released
    bool m_focusMarks = false; // shown once the keyboard has moved the focus
    HWND m_lastFocus = nullptr; // the stop that had the focus when the window was left
};

} // namespace juliacatalogue
