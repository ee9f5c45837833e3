#include "pageform.h"

#include "catalogue.h"
#include "formlayout.h"
#include "formtexts.h"
#include "linebreaking.h"
#include "pagedom.h"

#include <string>
#include <vector>

namespace juliacatalogue {

namespace {

// Label1's lines broken by the window's own rule, measured in the face the
// page shows them in, and handed to the page line by line.
std::string brokenExplanation()
{
    const std::vector<std::string> lines
        = breakLines(formtexts::Label1Caption, formlayout::Label1.Width,
                     [](const std::string &line) { return pagedom::textWidth("Label1", line); });
    std::string text;
    for (const std::string &line : lines)
        text += (text.empty() ? "" : "\r") + line;
    return text;
}

} // namespace

PageForm::PageForm()
    : // Both drawable regions as the form's layout gives them.
      m_pic1("Pic1", formlayout::Pic1Inner, formlayout::Pic1Inner, formlayout::Pic1Back, formlayout::Pic1Fore,
             BuildCataloguePicture()),
      m_pic2("Pic2", formlayout::Pic2Inner, formlayout::Pic2Inner, formlayout::Pic2Back, formlayout::Pic2Back),
      m_form(m_pic1, m_pic2, static_cast<FormView &>(*this))
{
    pagedom::setCaption(formtexts::restingCaption());
    pagedom::setText("CmdJulia", formtexts::CmdJuliaCaption);
    pagedom::setText("Label1", brokenExplanation());
    pagedom::setText("Label2", formtexts::Label2Caption);
    m_form.Form_Load();
}

void PageForm::setCaption(const std::string &text)
{
    pagedom::setCaption(text);
}

void PageForm::setParameterText(const std::string &text)
{
    pagedom::setText("LblCxCy", text);
}

void PageForm::setLblsitoLook(Colour textColour, bool bold)
{
    pagedom::setLblsitoLook(textColour.red(), textColour.green(), textColour.blue(), bold);
}

void PageForm::openPage(const std::string &address)
{
    pagedom::openPage(address);
}

void PageForm::showFocusMarks()
{
    // The browser's :focus-visible (page.css) draws the marks, by the same
    // rule: once the keyboard has moved the focus, as each Tab the form is
    // told of (page_Form_Tab) does.
}

std::string PageForm::decimalSeparator()
{
    return pagedom::decimalSeparator();
}

} // namespace juliacatalogue
