#pragma once

#include "picture.h"
#include "scenarios.h"

#include <optional>
#include <string>

namespace juliacatalogue::testing {

// The window's rules written again, small, apart from the form: what each
// step of the scenario table does to the press point, the label, Pic1, the
// focus stop, the runs of the button and the pages asked for. A test steps
// it beside an edition and compares the two after each step.
class FormModel {
public:
    // `separator`: the locale's decimal separator, UTF-8.
    explicit FormModel(std::string separator);

    // One action of the table (a check is not one); throws for a check.
    void apply(const scenarios::Step &step);

    std::optional<float> downX() const { return m_downX; }
    std::optional<float> downY() const { return m_downY; }

    // Whether LblCxCy may show this text: nothing before the first press,
    // then c of the last press; a negative zero may or may not bear its sign.
    bool labelAllows(const std::string &shown) const;
    // The label as the model writes it, for messages.
    std::string label() const;

    // What Pic1 shows, or nothing where the window system may have shown it
    // afresh since the last drawing (after a window step).
    const Picture *pic1() const { return m_pic1Known ? &m_pic1 : nullptr; }

    int runs() const { return m_runs; } // since the start
    int runsInLastStep() const { return m_runsInLastStep; }
    int pages() const { return m_pages; }

    // Where the keys go: the stop with the focus, once a tab-to has named it
    // or a click has put it on the button; nothing while the window has no
    // focus, or after a press on the catalogue or a click on the link.
    std::optional<scenarios::Stop> focus() const { return m_focused ? m_stop : std::nullopt; }

    // The text of c for a press point, by the rule: Cx= and its six
    // decimals, two carriage returns, Cy= and its six decimals in a field of
    // 9 characters. `minusZero`: a negative zero written with its sign.
    static std::string labelFor(float x, float y, const std::string &separator, bool minusZero);

private:
    void press(float x, float y);
    void run();
    void key(scenarios::Key key, bool shift, bool repeated);

    std::string m_separator;
    std::optional<float> m_downX;
    std::optional<float> m_downY;
    Picture m_bare;
    Picture m_pic1;
    bool m_pic1Known = true;
    int m_runs = 0;
    int m_runsInLastStep = 0;
    int m_pages = 0;
    std::optional<scenarios::Stop> m_stop;
    bool m_focused = true;
};

} // namespace juliacatalogue::testing
