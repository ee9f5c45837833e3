#pragma once

#include "canvaspicturearea.h"
#include "form.h"

namespace juliacatalogue {

// The program's window on a web page: the catalogue picture, the Julia
// picture, the button, the labels and the site link are elements of the
// page; the form's handlers, called by the page's events one at a time, act
// on them through this.
class PageForm final : private FormView {
public:
    PageForm();

    using Form = juliacatalogue::Form<CanvasPictureArea>;
    Form &form() { return m_form; }

private:
    // What the form asks of the page.
    void setCaption(const std::string &text) override;
    void setParameterText(const std::string &text) override;
    void setLblsitoLook(Colour textColour, bool bold) override;
    void openPage(const std::string &address) override;
    void showFocusMarks() override;
    std::string decimalSeparator() override;

    CanvasPictureArea m_pic1;
    CanvasPictureArea m_pic2;
    Form m_form;
};

} // namespace juliacatalogue
