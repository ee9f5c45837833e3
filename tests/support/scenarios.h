#pragma once

#include "picture.h"

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// The scenarios every edition of the window runs (tests/scenarios): read
// from their table, with what each check expects worked out from the core's
// own pictures.
namespace juliacatalogue::testing::scenarios {

// Mouse buttons as the handlers number them; a move holds a set of them.
inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;
inline constexpr int MiddleButton = 4;
inline constexpr int OtherButton = 8; // a side button, or any button beyond the first three

enum class Stop { Pic1, Pic2, CmdJulia, lblsito };
enum class Key { Left, Right, Up, Down, Enter, Space };
// What presses, moves and releases: the mouse, with its buttons, or a finger
// or a pen, each of which counts as the left button.
enum class Pointer { Mouse, Finger, Pen };

struct Step {
    enum class Kind {
        Press,
        Move,
        Release,
        ClickButton,
        ClickLink,
        DoubleClickLink,
        TabTo,
        KeyPress,
        Label,
        LabelEmpty,
        Pic1,
        Pic2,
        Captions,
        Pages,
        KeyRepeat, // the key held down: one press, then `count` auto-repeated presses, then the release
        TabKey, // Tab, or Shift+Tab with `shift`, once, where the focus is
        FocusAway, // another window takes the keyboard focus
        FocusBack, // the window takes it back
        Resize, // the window's client area becomes x by y pixels
        Hide,
        Show,
    };
    Kind kind;
    int buttons = 0; // Press, Release: one button; Move: the set held
    Pointer pointer = Pointer::Mouse; // Press, Move, Release
    int x = 0;
    int y = 0;
    Stop stop = Stop::Pic1;
    Key key = Key::Enter;
    bool shift = false;
    std::string text; // Label: with carriage returns, the point as separator
    int count = 0; // Pages; KeyRepeat: the auto-repeated presses after the first
    std::string line; // as written, for messages

    // What Pic1 or Pic2 must show, for those checks.
    Picture expected;
};

struct Scenario {
    std::string name;
    std::vector<Step> steps;
};

// A scenario in a test's name and messages: its name.
inline void PrintTo(const Scenario &scenario, std::ostream *os)
{
    *os << scenario.name;
}

// The table in the source tree; its path is built in.
std::vector<Scenario> readTable(const std::string &path);

// One step in the table's words, as a scenario's line holds it; throws when
// the words are not a step.
Step readStep(const std::string &line);

// A label check's text with the locale's decimal separator.
std::string labelWithSeparator(const std::string &text, const std::string &separator);

// Whether the captions since the last check were one or more runs: the busy
// caption, then the caption at rest, and nothing else.
bool captionsOfRuns(const std::vector<std::string> &captions, const std::string &resting);

// A caption as it was set, and what Pic2 showed at that very moment,
// compared with what it showed just before the step during which the
// caption was set, and with what it showed once that step was over.
struct CaptionSeen {
    std::string text;
    bool pic2AsBeforeTheStep = false;
    bool pic2AsAfterTheStep = false;
};

// What is wrong with the captions since the last check, or nothing: they
// must be one or more runs (captionsOfRuns), each turn to the busy caption
// made while Pic2 still showed what it showed before the step that started
// the run, and each return to the caption at rest made once Pic2 showed the
// complete new picture, the one it showed after the step.
std::string captionsProblem(const std::vector<CaptionSeen> &captions, const std::string &resting);

} // namespace juliacatalogue::testing::scenarios
