// The web page's entry points: the browser's events, turned into the
// window's handler calls by the page's script, arrive here.

#include "mousebuttons.h"
#include "pagedom.h"
#include "pageform.h"

#include <emscripten.h>

namespace {

juliacatalogue::PageForm *page = nullptr;

juliacatalogue::PageForm::Form &form()
{
    return page->form();
}

// A key as the page's script reports it: the form's key code, which the
// script has from the form's build, Shift, any other modifier, and whether
// the keyboard repeats it. A code the form does not have is its Other.
juliacatalogue::KeyPress keyPress(int key, int shift, int other, int repeat)
{
    using juliacatalogue::FormKey;
    FormKey formKey = FormKey::Other;
    for (const FormKey known :
         {FormKey::Left, FormKey::Right, FormKey::Up, FormKey::Down, FormKey::Enter, FormKey::Space})
        if (key == static_cast<int>(known))
            formKey = known;
    return {formKey, shift != 0, other != 0, repeat != 0};
}

// A pressed or released button as the page's script reports it: one of the
// form's codes, which the script has from the form's build; anything else is
// the form's Other.
short button(int code)
{
    namespace buttons = juliacatalogue::mousebuttons;
    for (const short known : {buttons::Left, buttons::Right, buttons::Middle})
        if (code == known)
            return known;
    return buttons::Other;
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void page_pic1_MouseDown(int code, float x, float y)
{
    form().pic1_MouseDown(button(code), x, y);
}

// Which buttons are held, each 0 or 1: the left, the right, the middle, and
// any further one.
EMSCRIPTEN_KEEPALIVE void page_pic1_MouseMove(int left, int right, int middle, int other, float x, float y)
{
    form().pic1_MouseMove(juliacatalogue::mousebuttons::heldSet(left != 0, right != 0, middle != 0, other != 0), x, y);
}

EMSCRIPTEN_KEEPALIVE void page_pic1_MouseUp(int code, float x, float y)
{
    form().pic1_MouseUp(button(code), x, y);
}

EMSCRIPTEN_KEEPALIVE void page_CmdJulia_Click()
{
    form().CmdJulia_Click();
}

EMSCRIPTEN_KEEPALIVE void page_lblsito_MouseMove()
{
    form().lblsito_MouseMove();
}

EMSCRIPTEN_KEEPALIVE void page_Form_MouseMove()
{
    form().Form_MouseMove();
}

EMSCRIPTEN_KEEPALIVE void page_lblsito_Click()
{
    form().lblsito_Click();
}

EMSCRIPTEN_KEEPALIVE void page_lblsito_DblClick()
{
    form().lblsito_DblClick();
}

// 1 when the form took the key, so that the browser does nothing more with it.
EMSCRIPTEN_KEEPALIVE int page_pic1_KeyDown(int key, int shift, int other, int repeat)
{
    return form().pic1_KeyDown(keyPress(key, shift, other, repeat)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int page_CmdJulia_KeyDown(int key, int shift, int other, int repeat)
{
    return form().CmdJulia_KeyDown(keyPress(key, shift, other, repeat)) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int page_lblsito_KeyDown(int key, int shift, int other, int repeat)
{
    return form().lblsito_KeyDown(keyPress(key, shift, other, repeat)) ? 1 : 0;
}

// Tab (0) or Shift+Tab (1) on the stop at place `from` of the form's tab
// order (JuliaTabOrder): the place of the stop the focus moves to.
EMSCRIPTEN_KEEPALIVE int page_Form_Tab(int from, int backwards)
{
    namespace tabcycle = juliacatalogue::tabcycle;
    if (from < 0 || from >= tabcycle::StopCount)
        return 0;
    const tabcycle::Stop to = form().tab(tabcycle::TabOrder[from], backwards != 0);
    for (int place = 0; place < tabcycle::StopCount; ++place)
        if (tabcycle::TabOrder[place] == to)
            return place;
    return 0;
}

} // extern "C"

// Builds the window once the module is loaded; it lives as long as the page.
int main()
{
    static juliacatalogue::PageForm pageForm;
    page = &pageForm;
    juliacatalogue::pagedom::connectEvents();
    return 0;
}
