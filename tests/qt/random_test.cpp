// Seeded random steps in the scenario table's words, made on the desktop
// window on the offscreen platform by the table's own step maker, with the
// model of the window's rules stepped beside it: after every step the label
// shows c of the last press with the locale's separator, Pic1 what the rules
// draw (where the window system has not shown it afresh), the focus is on
// the model's stop, the runs and the pages agree; after every run Pic2 is the
// Julia picture of the last press, pixel for pixel. A failure prints the seed
// and the shortest step list found that still fails, as a scenario row.

#include "formfixture.h"
#include "formmodel.h"
#include "juliapicture.h"
#include "randomsteps.h"
#include "scenarios.h"
#include "scenariosteps.h"

#include "buildsettings.h"

#include <QLocale>

#include <gtest/gtest-spi.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace juliacatalogue::testing {
namespace {

using scenarios::Step;

const std::string Resting = std::string("Cataloga gli insiemi di Julia - dal sito ") + SiteAddress;
const std::string Busy = "Attendere prego...";
// Replays of a fresh window while the list is cut down.
constexpr int ShrinkBudget = 400;

// The separator the locale the test runs in writes, as ctest sets it beside
// the locale.
std::string expectedSeparator()
{
    const char *separator = std::getenv("JULIA_CATALOGUE_EXPECTED_SEPARATOR");
    return separator ? separator : "";
}

std::string shown(std::string text)
{
    std::replace(text.begin(), text.end(), '\r', '|');
    return text;
}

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

bool same(const QImage &shownImage, const Picture &expected)
{
    for (int x = 0; x < expected.width; ++x)
        for (int y = 0; y < expected.height; ++y)
            if ((shownImage.pixel(x, y) & 0xFFFFFFu) != expected.at(x, y).rgb())
                return false;
    return true;
}

struct Failure {
    std::size_t step;
    std::string what;
};

// A window just opened, shown and focused, its steps made by the table's
// maker and compared with the model after each.
class WindowRun {
public:
    WindowRun() : m_model(expectedSeparator())
    {
        m_form = std::make_unique<Form1>(std::make_unique<RecordingOpener>(&m_requests));
        m_form->show();
        m_ready = QTest::qWaitForWindowExposed(m_form.get());
        m_form->activateWindow();
        m_ready = m_ready && QTest::qWaitForWindowActive(m_form.get());
        QObject::connect(m_form.get(), &QWidget::windowTitleChanged,
                         [this](const QString &title) { m_captions.push_back(title.toStdString()); });
        m_steps = std::make_unique<ScenarioSteps>(*m_form);
    }

    std::optional<Failure> play(const std::vector<std::string> &lines)
    {
        if (!m_ready)
            return Failure{0, "the window did not show with the focus"};
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const Step step = scenarios::readStep(lines[i]);
            // What the maker itself finds wrong (a Tab that reaches no stop,
            // a window that does not come back) is this step's failure.
            ::testing::TestPartResultArray results;
            {
                ::testing::ScopedFakeTestPartResultReporter quiet(
                    ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
                m_steps->make(step);
            }
            if (results.size() > 0)
                return Failure{i, results.GetTestPartResult(0).message()};
            m_model.apply(step);
            if (std::string what = differences(); !what.empty())
                return Failure{i, what};
        }
        return std::nullopt;
    }

    const FormModel &model() const { return m_model; }

private:
    template <class Control>
    Control *control(const char *name) const
    {
        return controlOf<Control>(*m_form, name);
    }

    std::string differences() const
    {
        const std::string label = control<TextLabel>("LblCxCy")->text().toStdString();
        if (!m_model.labelAllows(label))
            return "the label reads \"" + shown(label) + "\" instead of \"" + shown(m_model.label()) + "\"";
        if (const Picture *pic1 = m_model.pic1(); pic1 && !same(control<ScreenPictureArea>("Pic1")->shown(), *pic1))
            return "Pic1 is not what the rules draw";
        if (static_cast<int>(m_requests.size()) != m_model.pages())
            return std::to_string(m_requests.size()) + " pages asked for instead of " + std::to_string(m_model.pages());
        for (const auto &request : m_requests)
            if (request.first != QString::fromLatin1(PageAddress))
                return "a page asked for at " + request.first.toStdString();
        if (static_cast<int>(m_captions.size()) != 2 * m_model.runs())
            return std::to_string(m_captions.size()) + " captions instead of two for each of "
                + std::to_string(m_model.runs()) + " runs";
        for (std::size_t i = 0; i < m_captions.size(); ++i)
            if (m_captions[i] != (i % 2 == 0 ? Busy : Resting))
                return "caption " + std::to_string(i) + " is \"" + m_captions[i] + "\"";
        if (m_model.runsInLastStep() > 0
            && !same(control<ScreenPictureArea>("Pic2")->shown(), juliaPicture(m_model.downX(), m_model.downY())))
            return "Pic2 is not the Julia picture of the last press";
        if (const std::optional<scenarios::Stop> stop = m_model.focus();
            stop && QApplication::focusWidget() != m_steps->stopWidget(*stop)) {
            const QWidget *focus = QApplication::focusWidget();
            return "the focus is on " + (focus ? focus->objectName().toStdString() : std::string("nothing"))
                + ", not on the model's stop";
        }
        return {};
    }

    std::vector<std::pair<QString, QString>> m_requests;
    std::vector<std::string> m_captions;
    std::unique_ptr<Form1> m_form;
    std::unique_ptr<ScenarioSteps> m_steps;
    FormModel m_model;
    bool m_ready = false;
};

TEST(RandomWindowTest, BreaksNothingAndAgreesWithTheRules)
{
    // Under the locale ctest names, whose separator the label must write.
    ASSERT_FALSE(expectedSeparator().empty()) << "JULIA_CATALOGUE_EXPECTED_SEPARATOR is not set";
    ASSERT_EQ(QLocale::system().decimalPoint().toStdString(), expectedSeparator())
        << "the locale is " << QLocale::system().name().toStdString();
    const std::uint64_t seed = randomsteps::seedFromEnvironment(randomsteps::DefaultSeed);
    const int count = randomsteps::stepsFromEnvironment(randomsteps::DefaultSteps);
    std::cout << "random steps: seed " << seed << ", " << count << " steps (JULIA_CATALOGUE_RANDOM_SEED, "
              << "JULIA_CATALOGUE_RANDOM_STEPS change them)" << std::endl;
    const std::vector<std::string> lines = randomsteps::generate(seed, count);
    std::optional<Failure> failure;
    {
        WindowRun run;
        failure = run.play(lines);
        if (!failure) {
            std::cout << "passed, with " << run.model().runs() << " runs and " << run.model().pages() << " pages\n";
            return;
        }
    }
    std::cout << "seed " << seed << ", step " << failure->step << " (" << lines[failure->step] << "): " << failure->what
              << "\ncutting the list down..." << std::endl;
    const std::vector<std::string> prefix(lines.begin(),
                                          lines.begin() + static_cast<std::ptrdiff_t>(failure->step) + 1);
    const std::vector<std::string> shortest = randomsteps::shrink(
        prefix, [](const std::vector<std::string> &candidate) { return WindowRun().play(candidate).has_value(); },
        ShrinkBudget);
    const std::optional<Failure> final = WindowRun().play(shortest);
    ADD_FAILURE() << "seed " << seed << ", step " << failure->step << " (" << lines[failure->step]
                  << "): " << failure->what << "\nthe shortest list found that still fails ("
                  << (final ? final->what : std::string("it passes alone")) << "):\n"
                  << randomsteps::asScenario("random-" + std::to_string(seed), shortest);
}

} // namespace
} // namespace juliacatalogue::testing
