#pragma once

#include "canvaspicturearea.h"
#include "windowstate.h"

namespace juliacatalogue {

// The program's window on a web page: the catalogue picture, the Julia
// picture, the button, the parameter label and the site link are elements of
// the page; this holds the window's state and its handlers, which the page's
// events call one at a time.
class PageForm {
public:
    PageForm();

    void Form_Load();
    // Button: 1 left, 2 right, 4 middle; for a move, the set held. X, Y in
    // Pic1 pixels.
    void pic1_MouseDown(short Button, float X, float Y);
    void pic1_MouseMove(short Button, float X, float Y);
    void pic1_MouseUp(short Button, float X, float Y);
    void CmdJulia_Click();
    void lblsito_MouseMove();
    void Form_MouseMove();

    // Draws the Julia set of the last press point into Pic2, with the busy
    // caption meanwhile.
    void Julia();

private:
    WindowState m_state;
    CanvasPictureArea m_pic1;
    CanvasPictureArea m_pic2;
};

} // namespace juliacatalogue
