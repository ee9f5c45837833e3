#pragma once

#include "buildsettings.h"
#include "formlayout.h"
#include "formtexts.h"
#include "formview.h"
#include "juliarenderer.h"
#include "keyboardwalk.h"
#include "mousebuttons.h"
#include "parametermapping.h"
#include "parametertext.h"
#include "picturearea.h"
#include "pickingmarks.h"
#include "tabcycle.h"
#include "windowstate.h"

namespace juliacatalogue {

// The program's one window without its toolkit: its state and the rules of
// its handlers. A front end owns the two picture areas and the view, turns
// its toolkit's events into these calls, one at a time, and carries out what
// the view is asked. The area type is final, so that a run's many calls are
// compiled as direct ones for it.
template <FinalPictureArea Area>
class Form {
public:
    // The areas and the view outlive the form.
    Form(Area &pic1, Area &pic2, FormView &view) : m_pic1(pic1), m_pic2(pic2), m_view(view) { }

    const WindowState &state() const { return m_state; }

    // Once, when the window is built, before it shows.
    void Form_Load() { m_state.PlaneSpan = 4; }

    // Button: for a press or a release the button concerned, for a move the
    // set held, as mousebuttons numbers them. X, Y in Pic1 pixels. The
    // picture areas never keep a drawing, so there is no keep-drawing switch
    // to set at each event: what these handlers draw is gone at the next
    // Repaint, by them or by the window system.
    void pic1_MouseDown(short Button, float X, float Y)
    {
        static_cast<void>(Button); // any button picks
        m_state.DownX = X;
        m_state.DownY = Y;
        m_pic1.PlotPoint(*m_state.DownX, *m_state.DownY);
        const Parameter c
            = ParameterFromPoint(m_state.downX(), m_state.downY(), m_pic1.InnerWidth(), m_pic1.InnerHeight());
        m_view.setParameterText(ParameterText(c.Cx, c.Cy, m_view.decimalSeparator()));
    }

    void pic1_MouseMove(short Button, float X, float Y)
    {
        if (!mousebuttons::leftAlone(Button))
            return;
        drawRubberBand(m_pic1, m_state.downX(), m_state.downY(), X, Y);
    }

    void pic1_MouseUp(short Button, float X, float Y)
    {
        static_cast<void>(Button); // any button ends a drag
        m_state.UpX = X;
        m_state.UpY = Y;
        drawDragSquare(m_pic1, m_state.downX(), m_state.downY(), *m_state.UpX, *m_state.UpY);
    }

    void CmdJulia_Click() { Julia(); }

    // Draws the Julia set of the last press point into Pic2, holding the
    // thread until the picture is complete, with the busy caption meanwhile.
    void Julia()
    {
        m_view.setCaption(formtexts::BusyCaption);
        m_pic2.Repaint();
        m_state.PlaneLeft = -2.0f;
        m_state.PlaneTop = 2.0f;
        // c afresh from the last press point, with Pic1's size read now.
        const Parameter c
            = ParameterFromPoint(m_state.downX(), m_state.downY(), m_pic1.InnerWidth(), m_pic1.InnerHeight());
        renderJulia(m_pic2, c, {m_state.PlaneLeft, m_state.PlaneTop, m_state.PlaneSpan});
        m_view.setCaption(formtexts::restingCaption());
    }

    void lblsito_MouseMove() { m_view.setLblsitoLook(formlayout::LblsitoRed, true); }

    // The mouse over the window's bare surface, the line included.
    void Form_MouseMove() { m_view.setLblsitoLook(formlayout::LblsitoBlue, false); }

    void lblsito_Click() { m_view.openPage(PageAddress); }

    // The second press of a double click is no click: the link has no
    // double-click action, so it asks for nothing. Clicks further apart than
    // the desktop's double-click interval are each a click.
    void lblsito_DblClick() { }

    // Keys on the catalogue: an arrow moves the chosen point by a step, kept
    // on the picture, as a click without movement at the new point (the mark,
    // the label, the square of side 0); Enter draws. The first step starts
    // from the last press, or from the centre. True when the key was taken.
    bool pic1_KeyDown(const KeyPress &key)
    {
        if (keyboardwalk::isEnter(key)) {
            if (!key.AutoRepeat)
                CmdJulia_Click();
            return true;
        }
        int dx = 0;
        int dy = 0;
        if (!keyboardwalk::arrowStep(key, dx, dy))
            return false;
        const float x
            = keyboardwalk::steppedCoordinate(m_state.DownX.value_or(keyboardwalk::StartX), dx, m_pic1.InnerWidth());
        const float y
            = keyboardwalk::steppedCoordinate(m_state.DownY.value_or(keyboardwalk::StartY), dy, m_pic1.InnerHeight());
        pic1_MouseDown(mousebuttons::Left, x, y);
        pic1_MouseUp(mousebuttons::Left, x, y);
        return true;
    }

    // Enter on the button presses it, once while held, as Space does (the
    // toolkit's own button takes Space).
    bool CmdJulia_KeyDown(const KeyPress &key)
    {
        if (!keyboardwalk::isEnter(key))
            return false;
        if (!key.AutoRepeat)
            CmdJulia_Click();
        return true;
    }

    // Tab on the stop `from`, or Shift+Tab when `backwards`: the stop the
    // focus moves to, in the form's cycle, which the front end gives the
    // focus. Tab is the keyboard moving the focus.
    tabcycle::Stop tab(tabcycle::Stop from, bool backwards)
    {
        keyboardMovedFocus();
        return tabcycle::nextStop(from, backwards);
    }

    // The keyboard has moved the focus (Tab, or whatever the desktop counts
    // so, as Alt on Windows). The focus marks show from then on: the mouse
    // alone needs none. The view is told once.
    void keyboardMovedFocus()
    {
        if (m_focusMarks)
            return;
        m_focusMarks = true;
        m_view.showFocusMarks();
    }

    // Whether the stop with the focus shows its focus mark.
    bool showsFocusMarks() const { return m_focusMarks; }

    // Enter or Space on the link opens its page, once while held.
    bool lblsito_KeyDown(const KeyPress &key)
    {
        if (!keyboardwalk::isEnterOrSpace(key))
            return false;
        if (!key.AutoRepeat)
            lblsito_Click();
        return true;
    }

private:
    Area &m_pic1;
    Area &m_pic2;
    FormView &m_view;
    WindowState m_state;
    bool m_focusMarks = false; // shown once the keyboard has moved the focus
};

} // namespace juliacatalogue
