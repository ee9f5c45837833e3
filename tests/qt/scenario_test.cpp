// Every scenario of the editions' shared table, on the desktop window on the
// offscreen platform, through the events Qt delivers.

#include "buildsettings.h"
#include "formfixture.h"
#include "scenarios.h"
#include "scenariosteps.h"

#include <QLocale>

#include <cstdlib>
#include <memory>

namespace juliacatalogue::testing {
namespace {

using scenarios::Scenario;
using scenarios::Step;

const std::vector<Scenario> &table()
{
    static const std::vector<Scenario> scenarios = scenarios::readTable(JULIA_CATALOGUE_SCENARIOS);
    return scenarios;
}

const std::string Resting = std::string("Cataloga gli insiemi di Julia - dal sito ") + SiteAddress;

// The separator the locale the test runs in writes, as ctest sets it beside
// the locale; empty when it was not set.
std::string expectedSeparator()
{
    const char *separator = std::getenv("JULIA_CATALOGUE_EXPECTED_SEPARATOR");
    return separator ? separator : "";
}

// Pixels of an area's drawable region that differ from a picture, and the first.
std::string difference(const QImage &shown, const Picture &expected)
{
    int count = 0;
    std::string first;
    for (int y = 0; y < expected.height; ++y)
        for (int x = 0; x < expected.width; ++x)
            if ((shown.pixel(x, y) & 0xFFFFFFu) != expected.at(x, y).rgb() && count++ == 0)
                first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ," + first;
}

class ScenarioTest : public FormTest, public ::testing::WithParamInterface<Scenario> {
protected:
    void SetUp() override
    {
        // The table runs under the locale ctest names, whose separator the
        // label must write: under any other the comma runs would prove nothing.
        ASSERT_FALSE(expectedSeparator().empty()) << "JULIA_CATALOGUE_EXPECTED_SEPARATOR is not set";
        ASSERT_EQ(QLocale::system().decimalPoint().toStdString(), expectedSeparator())
            << "the locale is " << QLocale::system().name().toStdString();
        FormTest::SetUp();
        form->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        // What Pic2 shows at the very moment each caption is set: the title
        // changes synchronously, inside the run.
        QObject::connect(form.get(), &QWidget::windowTitleChanged, [this](const QString &title) {
            captions.push_back({title.toStdString(), Pic2()->shown().copy(), m_step});
        });
        m_steps = std::make_unique<ScenarioSteps>(*form);
    }

    // One step: an action between two grabs of Pic2, or a check.
    void run(const Step &step)
    {
        if (!isAction(step.kind)) {
            check(step);
            return;
        }
        ++m_step;
        m_before.push_back(Pic2()->shown().copy());
        m_steps->make(step);
        m_after.push_back(Pic2()->shown().copy());
    }

    static bool isAction(Step::Kind kind)
    {
        switch (kind) {
        case Step::Kind::Label:
        case Step::Kind::LabelEmpty:
        case Step::Kind::Pic1:
        case Step::Kind::Pic2:
        case Step::Kind::Captions:
        case Step::Kind::Pages:
            return false;
        default:
            return true;
        }
    }

    void check(const Step &step)
    {
        switch (step.kind) {
        case Step::Kind::Label:
            EXPECT_EQ(LblCxCy()->text(),
                      QString::fromStdString(scenarios::labelWithSeparator(step.text, expectedSeparator())));
            break;
        case Step::Kind::LabelEmpty:
            EXPECT_EQ(LblCxCy()->text(), QString());
            break;
        case Step::Kind::Pic1:
            EXPECT_EQ(difference(Pic1()->shown(), step.expected), "");
            break;
        case Step::Kind::Pic2:
            EXPECT_EQ(difference(Pic2()->shown(), step.expected), "");
            break;
        case Step::Kind::Captions: {
            std::vector<scenarios::CaptionSeen> seen;
            for (const Caption &caption : captions)
                seen.push_back({caption.text, caption.step > 0 && caption.pic2 == m_before.at(caption.step - 1),
                                caption.step > 0 && caption.pic2 == m_after.at(caption.step - 1)});
            EXPECT_EQ(scenarios::captionsProblem(seen, Resting), "");
            captions.clear();
            break;
        }
        case Step::Kind::Pages:
            EXPECT_EQ(requests.size(), static_cast<std::size_t>(step.count));
            for (const auto &[address, folder] : requests)
                EXPECT_EQ(address, QString::fromLatin1(PageAddress));
            break;
        default:
            FAIL() << "not a check the runner knows";
        }
    }

    struct Caption {
        std::string text;
        QImage pic2; // what Pic2 showed as the caption was set
        std::size_t step; // during which action, from 1
    };
    std::vector<Caption> captions;

private:
    std::unique_ptr<ScenarioSteps> m_steps;
    std::size_t m_step = 0; // actions made so far
    std::vector<QImage> m_before; // Pic2 before each action, and after it
    std::vector<QImage> m_after;
};

TEST_P(ScenarioTest, RunsAsTheTableSays)
{
    for (const Step &step : GetParam().steps) {
        SCOPED_TRACE(step.line);
        run(step);
        if (HasFatalFailure())
            return;
    }
}

std::string scenarioName(const ::testing::TestParamInfo<Scenario> &info)
{
    std::string name = info.param.name;
    for (char &c : name)
        if (c == '-')
            c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Table, ScenarioTest, ::testing::ValuesIn(table()), scenarioName);

} // namespace
} // namespace juliacatalogue::testing
