#pragma once

#include "colour.h"

#include <string>

namespace juliacatalogue {

// What the form asks of the toolkit it is shown with: the few things it
// changes outside the picture areas. Every call comes from a handler, on the
// window's one thread, and is carried out before it returns.
class FormView {
public:
    virtual ~FormView() = default;

    // The window's caption, UTF-8. During a run it must show at once, while
    // the run still holds the thread.
    virtual void setCaption(const std::string &text) = 0;

    // The text of LblCxCy, UTF-8; each carriage return breaks the line.
    virtual void setParameterText(const std::string &text) = 0;

    // The look of lblsito: its text colour first, then the bold switch.
    virtual void setLblsitoLook(Colour textColour, bool bold) = 0;

    // Hands the address to the user's web browser, with the program's own
    // folder as working folder where the platform has one. The outcome is
    // not looked at.
    virtual void openPage(const std::string &address) = 0;

    // From now on the stop with the focus shows its focus mark, the one
    // that has it now included.
    virtual void showFocusMarks() = 0;

    // The decimal separator of the user's locale, UTF-8.
    virtual std::string decimalSeparator() = 0;
};

} // namespace juliacatalogue
