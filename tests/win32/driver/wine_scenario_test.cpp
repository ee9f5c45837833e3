// The editions' shared scenarios (tests/scenarios) on the real program under
// Wine: each on a window just opened, its steps made with the X server's
// pointer and keyboard, its checks read from the screen, from the controls'
// texts as a screen reader reads them, from the captions the program sent,
// and from the stand-in page opener.
#include "captionpictures.h"
#include "captionrecorder.h"
#include "scenarios.h"
#include "winewindow.h"
#include "xrequests.h"

#include "buildsettings.h"
#include "formtexts.h"
#include "mousebuttons.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace juliacatalogue::winetest {

namespace {

namespace sc = testing::scenarios;

// The decimal separator of the locale the session runs in (LANG).
std::string separator()
{
    const QString expected = qEnvironmentVariable("JULIA_CATALOGUE_EXPECTED_SEPARATOR");
    return expected.isEmpty() ? std::string(".") : expected.toStdString();
}

const std::vector<sc::Scenario> &table()
{
    static const std::vector<sc::Scenario> scenarios = sc::readTable(JULIA_CATALOGUE_SCENARIOS);
    return scenarios;
}

// X's numbering of the mouse buttons: 1 left, 2 middle, 3 right, 8 the
// first side button (Wine's XBUTTON1).
int xButton(int button)
{
    switch (button) {
    case sc::LeftButton:
        return 1;
    case sc::RightButton:
        return 3;
    case sc::MiddleButton:
        return 2;
    case mousebuttons::Other:
        return 8;
    default:
        ADD_FAILURE() << "no X button for the button " << button;
        return 1;
    }
}

// How long a count of pages asked must stay as it is before it counts: more
// than the shell takes to hand a request to the page opener.
constexpr int PagesSettleMs = 2'000;

const char *keysym(sc::Key key)
{
    switch (key) {
    case sc::Key::Left:
        return "Left";
    case sc::Key::Right:
        return "Right";
    case sc::Key::Up:
        return "Up";
    case sc::Key::Down:
        return "Down";
    case sc::Key::Enter:
        return "Return";
    case sc::Key::Space:
        return "space";
    }
    return "Return";
}

int stopId(sc::Stop stop)
{
    switch (stop) {
    case sc::Stop::Pic1:
        return Pic1Id;
    case sc::Stop::Pic2:
        return Pic2Id;
    case sc::Stop::CmdJulia:
        return CmdJuliaId;
    case sc::Stop::lblsito:
        return lblsitoId;
    }
    return 0;
}

// A held key's step, "key-repeat [shift+]KEY N": the key, whether Shift is
// held, and the presses the keyboard's auto-repeat makes after the first.
struct HeldKey {
    const char *keysym;
    bool shift;
    int repeats;
};

std::optional<HeldKey> heldKeyOf(const std::string &line)
{
    std::istringstream words(line);
    std::string verb, name;
    int repeats = -1;
    words >> verb >> name >> repeats;
    if (verb != "key-repeat" || repeats < 0)
        return std::nullopt;
    const bool shift = name.rfind("shift+", 0) == 0;
    if (shift)
        name = name.substr(6);
    const std::pair<const char *, sc::Key> keys[]
        = {{"left", sc::Key::Left}, {"right", sc::Key::Right}, {"up", sc::Key::Up},
           {"down", sc::Key::Down}, {"enter", sc::Key::Enter}, {"space", sc::Key::Space}};
    for (const auto &[n, k] : keys)
        if (name == n)
            return HeldKey{keysym(k), shift, repeats};
    return std::nullopt;
}

} // namespace

class WineScenario : public WineWindowTest, public ::testing::WithParamInterface<sc::Scenario> {
protected:
    int pagesAsked()
    {
        QFile opened(session().openedFile());
        if (!opened.open(QIODevice::ReadOnly))
            return 0;
        int count = 0;
        for (const QByteArray &line : opened.readAll().split('\n'))
            if (!line.isEmpty()) {
                EXPECT_EQ(line.toStdString(), PageAddress);
                ++count;
            }
        return count;
    }

    void pointerTo(int x, int y)
    {
        const QPoint at = root({Pic1Left + x, PictureTop + y});
        session().x().moveTo(at.x(), at.y());
    }
};

TEST_P(WineScenario, RunsAsTheTableSays)
{
    QFile::remove(session().openedFile());
    startProgram();
    CaptionRecorder recorder(session().displayName());
    CaptionPictures pictures(session());
    XRequests keyboard(session().displayName());
    std::size_t captionsChecked = 0;
    std::size_t picturesChecked = 0;
    // What Pic2 showed before the step that starts the next run.
    Pic2Pixels pic2Before = pic2Of(grab());
    bool focused = false;
    bool linkClicked = false;
    for (const sc::Step &step : GetParam().steps) {
        SCOPED_TRACE(step.line);
        switch (step.kind) {
        case sc::Step::Kind::Press:
            pointerTo(step.x, step.y);
            session().x().press(xButton(step.buttons));
            break;
        case sc::Step::Kind::Move:
            pointerTo(step.x, step.y);
            break;
        case sc::Step::Kind::Release:
            pointerTo(step.x, step.y);
            session().x().release(xButton(step.buttons));
            break;
        case sc::Step::Kind::ClickButton:
            click(CmdJuliaCentre);
            break;
        case sc::Step::Kind::ClickLink:
            click(LinkCentre);
            linkClicked = true;
            break;
        case sc::Step::Kind::DoubleClickLink:
            if (linkClicked)
                QTest::qWait(static_cast<int>(600)); // past the double-click interval
            click(LinkCentre);
            click(LinkCentre);
            linkClicked = true;
            break;
        case sc::Step::Kind::TabTo:
            if (!focused) {
                session().x().focusWindow(m_window);
                focused = true;
            }
            for (int tabs = 0; tabs < 5 && focusedControl() != stopId(step.stop); ++tabs)
                session().x().pressKey("Tab");
            ASSERT_EQ(focusedControl(), stopId(step.stop));
            break;
        case sc::Step::Kind::KeyPress:
            if (const std::optional<HeldKey> held = heldKeyOf(step.line)) {
                // A held key, whichever kind of step the table reader makes of it.
                keyboard.holdKey(held->keysym, held->repeats, held->shift ? "Shift_L" : nullptr);
                break;
            }
            if (step.shift)
                session().x().pressKeyWith("Shift_L", keysym(step.key));
            else
                session().x().pressKey(keysym(step.key));
            break;
        case sc::Step::Kind::Label:
        case sc::Step::Kind::LabelEmpty: {
            const std::string expected = step.kind == sc::Step::Kind::LabelEmpty
                ? std::string()
                : sc::labelWithSeparator(step.text, separator());
            EXPECT_TRUE(QTest::qWaitFor([&] { return controlText(LblCxCyId) == expected; }, EventWaitMs))
                << "LblCxCy shows \"" << controlText(LblCxCyId) << "\"";
            break;
        }
        case sc::Step::Kind::Pic1:
            EXPECT_EQ(waitForPic1(step.expected), 0);
            break;
        case sc::Step::Kind::Pic2:
            EXPECT_EQ(waitForPic2(step.expected), 0);
            break;
        case sc::Step::Kind::Captions: {
            // Every caption the program has set so far must have reached the
            // X server too: the recorder may still be reading the latest.
            std::vector<std::string> since;
            const bool runs = QTest::qWaitFor(
                [&] {
                    const std::vector<std::string> all = recorder.captions(m_window);
                    since.assign(all.begin() + static_cast<std::ptrdiff_t>(captionsChecked), all.end());
                    return all.size() >= pictures.captions().size()
                        && sc::captionsOfRuns(since, formtexts::restingCaption());
                },
                EventWaitMs);
            EXPECT_TRUE(runs) << since.size() << " captions since the last check";
            captionsChecked += since.size();
            // Each run's busy caption while Pic2 still showed what it showed
            // before, its caption at rest once Pic2 showed the whole new
            // picture: what the next run starts from, and what shows now.
            const std::vector<CaptionPictures::Caption> set = pictures.captions();
            EXPECT_EQ(set.size(), captionsChecked) << "captions set in the program and captions the X server got";
            for (std::size_t i = picturesChecked; i < set.size(); ++i) {
                if (set[i].text == formtexts::BusyCaption)
                    EXPECT_TRUE(set[i].pic2 == pic2Before)
                        << "caption " << i << ", busy, came when Pic2 no longer showed what it showed before";
                else
                    pic2Before = set[i].pic2;
            }
            picturesChecked = set.size();
            EXPECT_TRUE(pic2Before == pic2Of(grab()))
                << "the caption at rest came before Pic2 showed the whole picture";
            break;
        }
        case sc::Step::Kind::Pages: {
            // The count reached, and staying there: a request more, however
            // late, fails.
            static_cast<void>(QTest::qWaitFor([&] { return pagesAsked() >= step.count; }, EventWaitMs));
            QTest::qWait(PagesSettleMs);
            EXPECT_EQ(pagesAsked(), step.count) << "requests for the page";
            break;
        }
        default:
            // A step this runner knows by its words alone, or none it knows:
            // never passed over.
            if (const std::optional<HeldKey> held = heldKeyOf(step.line)) {
                keyboard.holdKey(held->keysym, held->repeats, held->shift ? "Shift_L" : nullptr);
            } else {
                ADD_FAILURE() << "unknown step: " << step.line;
            }
            break;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WineScenario, ::testing::ValuesIn(table()),
                         [](const ::testing::TestParamInfo<sc::Scenario> &row) {
                             std::string name;
                             for (char c : row.param.name)
                                 name += (c == '-') ? '_' : c;
                             return name;
                         });

} // namespace juliacatalogue::winetest
