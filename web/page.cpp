// The web page's entry points: the browser's events, turned into the
// window's handler calls by the page's script, arrive here.

#include "pagedom.h"
#include "pageform.h"

#include <emscripten.h>

namespace {

juliacatalogue::PageForm *form = nullptr;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE void page_pic1_MouseDown(int button, float x, float y)
{
    form->pic1_MouseDown(static_cast<short>(button), x, y);
}

EMSCRIPTEN_KEEPALIVE void page_pic1_MouseMove(int button, float x, float y)
{
    form->pic1_MouseMove(static_cast<short>(button), x, y);
}

EMSCRIPTEN_KEEPALIVE void page_pic1_MouseUp(int button, float x, float y)
{
    form->pic1_MouseUp(static_cast<short>(button), x, y);
}

EMSCRIPTEN_KEEPALIVE void page_CmdJulia_Click()
{
    form->CmdJulia_Click();
}

EMSCRIPTEN_KEEPALIVE void page_lblsito_MouseMove()
{
    form->lblsito_MouseMove();
}

EMSCRIPTEN_KEEPALIVE void page_Form_MouseMove()
{
    form->Form_MouseMove();
}

} // extern "C"

// Builds the window once the module is loaded; it lives as long as the page.
int main()
{
    static juliacatalogue::PageForm page;
    form = &page;
    juliacatalogue::pagedom::connectEvents();
    return 0;
}
