// Seeded random steps in the scenario table's words, thrown at the form on
// in-memory picture areas, with a small model of the window's rules stepped
// beside it: after each step the press point, the label, Pic1, the focus
// stop, the runs and the pages agree, and after each run Pic2 is the Julia
// picture of the last press, pixel for pixel. A failure prints the seed and
// the shortest step list found that still fails, as a scenario row.

#include "buildsettings.h"
#include "catalogue.h"
#include "form.h"
#include "formmodel.h"
#include "juliapicture.h"
#include "memorypicturearea.h"
#include "randomsteps.h"
#include "scenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace juliacatalogue::testing {
namespace {

using scenarios::Step;

const std::string Resting = std::string("Cataloga gli insiemi di Julia - dal sito ") + SiteAddress;
const std::string Busy = "Attendere prego...";

class RecordingView final : public FormView {
public:
    explicit RecordingView(std::string separator) : m_separator(std::move(separator)) { }
    void setCaption(const std::string &text) override { captions.push_back(text); }
    void setParameterText(const std::string &text) override { parameterText = text; }
    void setLblsitoLook(Colour, bool) override { }
    void showFocusMarks() override { }
    void openPage(const std::string &address) override { pages.push_back(address); }
    std::string decimalSeparator() override { return m_separator; }

    std::vector<std::string> captions;
    std::string parameterText;
    std::vector<std::string> pages;

private:
    std::string m_separator;
};

// The Julia picture of a press, drawn once for each point.
const Picture &juliaPicture(std::optional<float> x, std::optional<float> y)
{
    static std::map<std::pair<float, float>, Picture> drawn;
    const std::pair<float, float> key{x.value_or(-1.0f), y.value_or(-1.0f)};
    auto found = drawn.find(key);
    if (found == drawn.end())
        found = drawn.emplace(key, juliaPictureForPress(x, y)).first;
    return found->second;
}

// The table's stops as the form's layout names them: the one place where
// these tests know those names.
tabcycle::Stop formStop(scenarios::Stop stop)
{
    switch (stop) {
    case scenarios::Stop::Pic1:
        return tabcycle::Stop::Pic1;
    case scenarios::Stop::Pic2:
        return tabcycle::Stop::Pic2;
    case scenarios::Stop::CmdJulia:
        return tabcycle::Stop::CmdJulia;
    case scenarios::Stop::lblsito:
        return tabcycle::Stop::lblsito;
    }
    return tabcycle::Stop::Pic1;
}

short formButton(const Step &step)
{
    switch (step.buttons) {
    case scenarios::RightButton:
        return mousebuttons::Right;
    case scenarios::MiddleButton:
        return mousebuttons::Middle;
    case scenarios::OtherButton:
        return mousebuttons::Other;
    default:
        return mousebuttons::Left; // the left button, a finger, a pen
    }
}

FormKey formKey(scenarios::Key key)
{
    switch (key) {
    case scenarios::Key::Left:
        return FormKey::Left;
    case scenarios::Key::Right:
        return FormKey::Right;
    case scenarios::Key::Up:
        return FormKey::Up;
    case scenarios::Key::Down:
        return FormKey::Down;
    case scenarios::Key::Enter:
        return FormKey::Enter;
    case scenarios::Key::Space:
        return FormKey::Space;
    default:
        return FormKey::Other;
    }
}

// A label text in the table's words: "|" for each carriage return.
std::string shown(std::string text)
{
    std::replace(text.begin(), text.end(), '\r', '|');
    return text;
}

// The first step at which the form and the model part, and how.
struct Failure {
    std::size_t step;
    std::string what;
};

// A window just opened, its form driven the way a front end drives it: the
// stop with the focus kept here, as a toolkit keeps it, with the form's own
// Tab cycle.
class FormRun {
public:
    explicit FormRun(const std::string &separator) : m_view(separator), m_model(separator) { m_form.Form_Load(); }

    std::optional<Failure> play(const std::vector<std::string> &lines)
    {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Step step = scenarios::readStep(lines[i]);
            make(step);
            m_model.apply(step);
            if (std::string what = differences(); !what.empty())
                return Failure{i, what};
        }
        return std::nullopt;
    }

    const FormModel &model() const { return m_model; }

private:
    void key(const Step &step, bool repeated)
    {
        if (!m_focused || !m_stop)
            return;
        const KeyPress press{formKey(step.key), step.shift, false, repeated};
        switch (*m_stop) {
        case tabcycle::Stop::Pic1:
            m_form.pic1_KeyDown(press);
            break;
        case tabcycle::Stop::CmdJulia:
            // The toolkit's button takes Space itself: a click as it comes up.
            if (!m_form.CmdJulia_KeyDown(press) && step.key == scenarios::Key::Space && !repeated)
                m_form.CmdJulia_Click();
            break;
        case tabcycle::Stop::lblsito:
            m_form.lblsito_KeyDown(press);
            break;
        default:
            break;
        }
    }

    void make(const Step &step)
    {
        const float x = static_cast<float>(step.x);
        const float y = static_cast<float>(step.y);
        switch (step.kind) {
        case Step::Kind::Press:
            m_form.pic1_MouseDown(formButton(step), x, y);
            m_stop.reset();
            break;
        case Step::Kind::Move: {
            const int set = step.buttons;
            m_form.pic1_MouseMove(mousebuttons::heldSet(set & scenarios::LeftButton, set & scenarios::RightButton,
                                                        set & scenarios::MiddleButton, set & scenarios::OtherButton),
                                  x, y);
            break;
        }
        case Step::Kind::Release:
            m_form.pic1_MouseUp(formButton(step), x, y);
            break;
        case Step::Kind::ClickButton:
            m_form.CmdJulia_Click();
            m_stop = tabcycle::Stop::CmdJulia; // a click focuses the toolkit's button
            break;
        case Step::Kind::ClickLink:
            m_form.lblsito_Click();
            m_stop.reset();
            break;
        case Step::Kind::DoubleClickLink:
            m_form.lblsito_Click();
            m_form.lblsito_DblClick();
            m_stop.reset();
            break;
        case Step::Kind::TabTo:
            m_stop = formStop(step.stop);
            break;
        case Step::Kind::KeyPress:
            key(step, false);
            break;
        case Step::Kind::TabKey:
            if (m_focused && m_stop)
                m_stop = tabcycle::nextStop(*m_stop, step.shift);
            break;
        case Step::Kind::KeyRepeat:
            key(step, false);
            for (int i = 0; i < step.count; ++i)
                key(step, true);
            break;
        case Step::Kind::FocusAway:
        case Step::Kind::Hide:
            m_focused = false;
            break;
        case Step::Kind::FocusBack:
        case Step::Kind::Show:
            m_focused = true;
            break;
        default:
            break; // a resize: nothing the form sees
        }
    }

    std::string differences() const
    {
        const WindowState &state = m_form.state();
        if (state.DownX != m_model.downX() || state.DownY != m_model.downY())
            return "the press point is not the last press's";
        if (!m_model.labelAllows(m_view.parameterText))
            return "the label reads \"" + shown(m_view.parameterText) + "\" instead of \"" + shown(m_model.label())
                + "\"";
        if (const Picture *pic1 = m_model.pic1(); pic1 && m_pic1.pixels().pixels != pic1->pixels)
            return "Pic1 is not what the rules draw";
        if (static_cast<int>(m_view.pages.size()) != m_model.pages())
            return std::to_string(m_view.pages.size()) + " pages asked for instead of "
                + std::to_string(m_model.pages());
        if (static_cast<int>(m_view.captions.size()) != 2 * m_model.runs())
            return std::to_string(m_view.captions.size()) + " captions instead of two for each of "
                + std::to_string(m_model.runs()) + " runs";
        for (std::size_t i = 0; i < m_view.captions.size(); ++i)
            if (m_view.captions[i] != (i % 2 == 0 ? Busy : Resting))
                return "caption " + std::to_string(i) + " is \"" + m_view.captions[i] + "\"";
        if (m_model.runsInLastStep() > 0
            && m_pic2.pixels().pixels != juliaPicture(m_model.downX(), m_model.downY()).pixels)
            return "Pic2 is not the Julia picture of the last press";
        if (m_model.focus() && m_stop && m_focused && *m_stop != formStop(*m_model.focus()))
            return "the focus is not on the stop the model has";
        return {};
    }

    MemoryPictureArea m_pic1{CatalogueSize, CatalogueSize, Colour::compose(255, 192, 128), Colour::compose(255, 255, 0),
                             BuildCataloguePicture()};
    MemoryPictureArea m_pic2{220, 220, Black, Black};
    RecordingView m_view;
    Form<MemoryPictureArea> m_form{m_pic1, m_pic2, m_view};
    FormModel m_model;
    std::optional<tabcycle::Stop> m_stop;
    bool m_focused = true;
};

class RandomFormTest : public ::testing::TestWithParam<std::string> { };

TEST_P(RandomFormTest, BreaksNothingAndAgreesWithTheRules)
{
    const std::string separator = GetParam();
    const std::uint64_t seed = randomsteps::seedFromEnvironment(randomsteps::DefaultSeed);
    const int count = randomsteps::stepsFromEnvironment(randomsteps::DefaultSteps);
    std::cout << "random steps: seed " << seed << ", " << count << " steps (JULIA_CATALOGUE_RANDOM_SEED, "
              << "JULIA_CATALOGUE_RANDOM_STEPS change them)\n";
    const std::vector<std::string> lines = randomsteps::generate(seed, count);
    FormRun run(separator);
    const std::optional<Failure> failure = run.play(lines);
    if (!failure) {
        std::cout << "passed, with " << run.model().runs() << " runs and " << run.model().pages() << " pages\n";
        return;
    }
    // The list up to the failing step, then cut down while it still fails.
    const std::vector<std::string> prefix(lines.begin(),
                                          lines.begin() + static_cast<std::ptrdiff_t>(failure->step) + 1);
    std::string last;
    const std::vector<std::string> shortest = randomsteps::shrink(
        prefix,
        [&](const std::vector<std::string> &candidate) {
            const std::optional<Failure> again = FormRun(separator).play(candidate);
            if (again)
                last = again->what;
            return again.has_value();
        },
        3000);
    const std::optional<Failure> final = FormRun(separator).play(shortest);
    ADD_FAILURE() << "seed " << seed << ", step " << failure->step << " (" << lines[failure->step]
                  << "): " << failure->what << "\nthe shortest list found that still fails ("
                  << (final ? final->what : std::string("it passes alone")) << "):\n"
                  << randomsteps::asScenario("random-" + std::to_string(seed), shortest);
}

INSTANTIATE_TEST_SUITE_P(Separators, RandomFormTest, ::testing::Values(".", ","),
                         [](const ::testing::TestParamInfo<std::string> &row) {
                             return row.param == "." ? std::string("Point") : std::string("Comma");
                         });

// The reduction on a known fault: a list fails when some press of the right
// button is followed, later, by a click of the button; it comes down to those
// two steps, which alone keep the rules.
TEST(RandomStepsTest, ShrinkingKeepsTheFailureAndDropsTheRest)
{
    const std::vector<std::string> lines = randomsteps::generate(7, 400);
    const auto fails = [](const std::vector<std::string> &candidate) {
        bool pressed = false;
        for (const std::string &line : candidate) {
            if (line.rfind("press right", 0) == 0)
                pressed = true;
            if (pressed && line == "click button")
                return true;
        }
        return false;
    };
    ASSERT_TRUE(fails(lines)) << "seed 7 makes no such list: pick another";
    const std::vector<std::string> shortest = randomsteps::shrink(lines, fails, 5000);
    EXPECT_TRUE(fails(shortest));
    EXPECT_TRUE(randomsteps::valid(shortest));
    // The press needs its release before the click (no click with a button held).
    ASSERT_EQ(shortest.size(), 3u) << randomsteps::asScenario("shrunk", shortest);
    EXPECT_EQ(shortest[0].rfind("press right", 0), 0u);
    EXPECT_EQ(shortest[1].rfind("release right", 0), 0u);
    EXPECT_EQ(shortest[2], "click button");
}

// Every list the generator makes keeps its own rules, and the table reader
// reads every step of it; a seed makes the same list each time.
TEST(RandomStepsTest, ListsAreValidReadableAndRepeatable)
{
    for (const std::uint64_t seed : {1ull, 2ull, 20261231ull}) {
        const std::vector<std::string> lines = randomsteps::generate(seed, 500);
        EXPECT_TRUE(randomsteps::valid(lines)) << seed;
        EXPECT_EQ(lines, randomsteps::generate(seed, 500)) << seed;
        for (const std::string &line : lines)
            EXPECT_NO_THROW(scenarios::readStep(line)) << line;
    }
    // The rules refuse what no runner can make.
    EXPECT_FALSE(randomsteps::valid({"release left 3 3"}));
    EXPECT_FALSE(randomsteps::valid({"press left 3 3", "move none 4 4"}));
    EXPECT_FALSE(randomsteps::valid({"press left 3 3", "click button"}));
    EXPECT_FALSE(randomsteps::valid({"press left 3 3", "press right 5 5"}));
    EXPECT_FALSE(randomsteps::valid({"key enter"}));
    EXPECT_FALSE(randomsteps::valid({"press finger 3 3", "press left 3 3"}));
    EXPECT_TRUE(randomsteps::valid({"press left 3 3", "press right 3 3", "move left+right -20 250"}));
}

} // namespace
} // namespace juliacatalogue::testing
