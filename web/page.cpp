// The web page's entry points: the browser's events, turned into the
// window's handler calls by the page's script, arrive here.

#include "pagedom.h"
#include "pageform.h"

#include <emscripten.h>

namespace {

juliacatalogue::PageForm *page = nullptr;

juliacatalogue::PageForm::Form &form()
{
    return page->form();
}

// A key as the page's script reports it: the form's key number (FormKey's
// order), Shift, any other modifier, and whether the keyboard repeats it.
juliacatalogue::KeyPress keyPress(int key, int shift, int other, int repeat)
{
    using juliacatalogue::FormKey;
    const bool known = key >= static_cast<int>(FormKey::Left) && key <= static_cast<int>(FormKey::Other);
    return {known ? static_cast<FormKey>(key) : FormKey::Other, shift != 0, other != 0, repeat != 0};
}

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void page_pic1_MouseDown(int button, float x, float y)
{
    form().pic1_MouseDown(static_cast<short>(button), x, y);
}

EMSCRIPTEN_KEEPALIVE void page_pic1_MouseMove(int button, float x, float y)
{
    form().pic1_MouseMove(static_cast<short>(button), x, y);
}

EMSCRIPTEN_KEEPALIVE void page_pic1_MouseUp(int button, float x, float y)
{
    form().pic1_MouseUp(static_cast<short>(button), x, y);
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

} // extern "C"

// Builds the window once the module is loaded; it lives as long as the page.
int main()
{
    static juliacatalogue::PageForm pageForm;
    page = &pageForm;
    juliacatalogue::pagedom::connectEvents();
    return 0;
}
