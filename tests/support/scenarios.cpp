/*
 * Turns the lines of the scenario table into steps and judges the captions recorded during a run.
 * readTable drops indentation, blank lines and # lines and hands each step line to stepFrom, which
 * readStep shares; that picks a branch by the first word and reads the rest from the same stream,
 * word by word. Expected pictures are worked out during reading, so a step carries its own answer.
 * A line that is refused throws with its text in the message, and no partial table comes back.
 * captionsProblem checks order through captionsOfRuns first, then timing against Pic2.
 */
#include "scenarios.h"

#include "catalogue.h"
#include "juliapicture.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace juliacatalogue::testing::scenarios {

namespace {

constexpr Colour Yellow = Colour::compose(255, 255, 0);

// Since this never returns, helpers that must give a value can end with a call to it and need no
// return after it.
[[noreturn]] void bad(const std::string &line, const std::string &why)
{
    throw std::runtime_error("scenario table: " + why + ": " + line);
}

// Each name sets one bit, so "left+middle" gives 1 | 4 = 5, and a name given twice changes
// nothing.
int buttonsNamed(const std::string &name, const std::string &line)
{
    // Taken before the split, where "none" would be refused as an unknown button.
    if (name == "none")
        return 0;
    int set = 0;
    std::istringstream parts(name);
    std::string part;
    while (std::getline(parts, part, '+')) {
        if (part == "left")
            set |= LeftButton;
        else if (part == "right")
            set |= RightButton;
        else if (part == "middle")
            set |= MiddleButton;
        else if (part == "other")
            set |= OtherButton;
        else
            bad(line, "no button " + part);
    }
    return set;
}

Stop stopNamed(const std::string &name, const std::string &line)
{
    if (name == "catalogue")
        return Stop::Pic1;
    if (name == "picture")
        return Stop::Pic2;
    if (name == "button")
        return Stop::CmdJulia;
    if (name == "link")
        return Stop::lblsito;
    bad(line, "no stop " + name);
}

// "tab" is not among these: stepFrom catches it before it calls here for "key", and for
// "key-repeat" it is refused.
Key keyNamed(const std::string &name, const std::string &line)
{
    const std::pair<const char *, Key> keys[] = {{"left", Key::Left}, {"right", Key::Right}, {"up", Key::Up},
                                                 {"down", Key::Down}, {"enter", Key::Enter}, {"space", Key::Space}};
    for (const auto &[n, k] : keys)
        if (name == n)
            return k;
    bad(line, "no key " + name);
}

// The catalogue with these pixels in this colour.
Picture catalogueWith(const std::vector<std::pair<int, int>> &points, Colour colour)
{
    Picture picture = BuildCataloguePicture();
    // Points outside the picture are dropped without an error, so a frame that runs past an edge
    // is expected only as far as it is visible.
    for (const auto &[x, y] : points)
        if (x >= 0 && y >= 0 && x < picture.width && y < picture.height)
            picture.set(x, y, colour);
    return picture;
}

// The corners may come in either order and both belong to the outline. From (1, 1) to (3, 3) it
// gives 8 points, the 3 x 3 block without its centre; equal corners give one point.
std::vector<std::pair<int, int>> outline(int x1, int y1, int x2, int y2)
{
    std::vector<std::pair<int, int>> points;
    for (int y = std::min(y1, y2); y <= std::max(y1, y2); ++y)
        for (int x = std::min(x1, x2); x <= std::max(x1, x2); ++x)
            if (x == x1 || x == x2 || y == y1 || y == y2)
                points.emplace_back(x, y);
    return points;
}

// Reads the stream to its end, so callers take their leading words first. With nothing left the
// result is empty, and the callers check how many numbers they got.
std::vector<int> numbers(std::istringstream &words, const std::string &line)
{
    std::vector<int> values;
    std::string word;
    while (words >> word) {
        // std::stoi reports both text without a number and a value out of range as kinds of
        // logic_error. bad throws a runtime_error, so the call inside this block is not caught
        // below.
        try {
            std::size_t used = 0;
            // std::stoi stops at the first character that does not fit: "12px" gives 12 with
            // `used` at 2, and the length of 4 shows the leftover.
            values.push_back(std::stoi(word, &used));
            if (used != word.size())
                bad(line, "not a number: " + word);
        } catch (const std::logic_error &) {
            bad(line, "not a number: " + word);
        }
    }
    return values;
}

Step stepFrom(const std::string &line)
{
    std::istringstream words(line);
    std::string verb;
    words >> verb;
    Step step{};
    step.line = line;
    using Kind = Step::Kind;
    if (verb == "press" || verb == "move" || verb == "release") {
        std::string buttons;
        words >> buttons;
        // The button word must be off the stream by now, or it would be read as a number and
        // refused.
        const std::vector<int> at = numbers(words, line);
        if (at.size() != 2)
            bad(line, "needs a point");
        step.kind = verb == "press" ? Kind::Press : verb == "move" ? Kind::Move : Kind::Release;
        // A finger or a pen touching counts as the left button held.
        if (buttons == "finger" || buttons == "pen") {
            step.pointer = buttons == "finger" ? Pointer::Finger : Pointer::Pen;
            step.buttons = LeftButton;
        } else {
            step.buttons = buttonsNamed(buttons, line);
        }
        step.x = at[0];
        step.y = at[1];
    } else if (verb == "click" || verb == "double-click") {
        std::string what;
        words >> what;
        // Only a single click exists for the button; "double-click button" falls through to the
        // error.
        if (verb == "click" && what == "button")
            step.kind = Kind::ClickButton;
        else if (what == "link")
            step.kind = verb == "click" ? Kind::ClickLink : Kind::DoubleClickLink;
        else
            bad(line, "no such click");
    } else if (verb == "tab-to") {
        std::string stop;
        words >> stop;
        step.kind = Kind::TabTo;
        step.stop = stopNamed(stop, line);
    } else if (verb == "key") {
        std::string name;
        words >> name;
        step.kind = Kind::KeyPress;
        // rfind with position 0 tests the start of the name only. Six characters go, so
        // "shift+left" becomes "left".
        if (name.rfind("shift+", 0) == 0) {
            step.shift = true;
            name = name.substr(6);
        }
        // Tab is told apart by its kind alone; `key` keeps its default, Enter, and means nothing
        // in such a step.
        if (name == "tab")
            step.kind = Kind::TabKey;
        else
            step.key = keyNamed(name, line);
    } else if (verb == "key-repeat") {
        std::string name;
        words >> name;
        step.kind = Kind::KeyRepeat;
        if (name.rfind("shift+", 0) == 0) {
            step.shift = true;
            name = name.substr(6);
        }
        step.key = keyNamed(name, line);
        const std::vector<int> v = numbers(words, line);
        if (v.size() != 1 || v[0] < 1)
            bad(line, "needs the number of repeated presses");
        // "key-repeat right 3" stores 3, which makes four presses in all, counting the first.
        step.count = v[0];
    } else if (verb == "focus-away" || verb == "focus-back" || verb == "hide" || verb == "show") {
        step.kind = verb == "focus-away" ? Kind::FocusAway
            : verb == "focus-back"       ? Kind::FocusBack
            : verb == "hide"             ? Kind::Hide
                                         : Kind::Show;
    } else if (verb == "resize") {
        const std::vector<int> size = numbers(words, line);
        if (size.size() != 2 || size[0] < 1 || size[1] < 1)
            bad(line, "needs a width and a height");
        step.kind = Kind::Resize;
        step.x = size[0];
        step.y = size[1];
    } else if (verb == "label") {
        step.kind = Kind::Label;
        // The text is the rest of the line after one space, trailing spaces included.
        step.text = line.substr(line.find("label ") + 6);
        // A row is one line of text, so a bar stands for each carriage return: "a|b" becomes a,
        // carriage return, b.
        std::replace(step.text.begin(), step.text.end(), '|', '\r');
    } else if (verb == "label-empty") {
        step.kind = Kind::LabelEmpty;
    } else if (verb == "pic1") {
        std::string what;
        words >> what;
        const std::vector<int> v = numbers(words, line);
        step.kind = Kind::Pic1;
        // The number count is part of each choice, so "bare" followed by a stray number is
        // refused.
        if (what == "bare" && v.empty()) {
            step.expected = BuildCataloguePicture();
        } else if (what == "mark" && !v.empty() && v.size() % 2 == 0) {
            std::vector<std::pair<int, int>> points;
            // The even count checked above keeps v[i + 1] in range; "mark 3 4 10 4" gives (3, 4)
            // and (10, 4).
            for (std::size_t i = 0; i < v.size(); i += 2)
                points.emplace_back(v[i], v[i + 1]);
            step.expected = catalogueWith(points, Yellow);
        } else if (what == "frame" && v.size() == 4) {
            step.expected = catalogueWith(outline(v[0], v[1], v[2], v[3]), Black);
        } else {
            bad(line, "no such check of Pic1");
        }
    } else if (verb == "pic2") {
        std::string what;
        words >> what;
        const std::vector<int> v = numbers(words, line);
        step.kind = Kind::Pic2;
        if (what == "press" && v.size() == 2)
            step.expected = pinnedJuliaPicture(v[0], v[1]);
        else if (what == "none" && v.empty())
            step.expected = pinnedJuliaPicture(std::nullopt, std::nullopt);
        else if (what == "black" && v.empty())
            step.expected = Picture(PictureSize, PictureSize, Black);
        else
            bad(line, "no such check of Pic2");
    } else if (verb == "captions") {
        step.kind = Kind::Captions;
    } else if (verb == "pages") {
        // Zero is accepted here, unlike in key-repeat, so a row can ask for a count of none.
        const std::vector<int> v = numbers(words, line);
        if (v.size() != 1)
            bad(line, "needs a count");
        step.kind = Kind::Pages;
        step.count = v[0];
    } else {
        // An empty line given to readStep ends here too, as its first word is empty.
        bad(line, "no such step");
    }
    return step;
}

} // namespace

// A file that cannot be opened throws, while one with no scenarios gives an empty table.
std::vector<Scenario> readTable(const std::string &path)
{
    std::ifstream in(path);
    if (!in)
        throw std::runtime_error("cannot read the scenario table " + path);
    std::vector<Scenario> table;
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string::npos || line[first] == '#')
            continue;
        // The prefix test below and the stored line both count on the text starting at its first
        // word. Trailing spaces stay, because a label check compares them.
        line = line.substr(first);
        if (line.rfind("scenario ", 0) == 0) {
            table.push_back({line.substr(9), {}});
            continue;
        }
        // back() on an empty vector is undefined, so the first row that counts must name a
        // scenario.
        if (table.empty())
            bad(line, "a step before any scenario");
        table.back().steps.push_back(stepFrom(line));
    }
    return table;
}

Step readStep(const std::string &line)
{
    return stepFrom(line);
}

// Every point is replaced, and the separator may be longer than one character; "1.5" with ","
// gives "1,5".
std::string labelWithSeparator(const std::string &text, const std::string &separator)
{
    std::string out;
    for (const char c : text)
        out += c == '.' ? separator : std::string(1, c);
    return out;
}

bool captionsOfRuns(const std::vector<std::string> &captions, const std::string &resting)
{
    // No captions at all is not a run. An odd count means a caption without its partner, and
    // refusing it keeps captions[i + 1] in range.
    if (captions.empty() || captions.size() % 2 != 0)
        return false;
    for (std::size_t i = 0; i < captions.size(); i += 2)
        if (captions[i] != "Attendere prego..." || captions[i + 1] != resting)
            return false;
    return true;
}

std::string captionsProblem(const std::vector<CaptionSeen> &captions, const std::string &resting)
{
    std::vector<std::string> texts;
    for (const CaptionSeen &caption : captions)
        texts.push_back(caption.text);
    // Must come before the loop, which relies on an even count and on busy captions at even
    // places.
    if (!captionsOfRuns(texts, resting))
        return std::to_string(captions.size()) + " captions, not busy and at rest in turn";
    for (std::size_t i = 0; i < captions.size(); i += 2) {
        // Runs are numbered from 1: the pair at i = 2 is run 2.
        const std::string run = "run " + std::to_string(i / 2 + 1) + ": ";
        // Each caption is held to one flag only, so a run that leaves Pic2 unchanged can pass with
        // both flags true.
        if (!captions[i].pic2AsBeforeTheStep)
            return run + "the busy caption came once Pic2 had changed";
        if (!captions[i + 1].pic2AsAfterTheStep)
            return run + "the caption at rest came before Pic2 showed the complete picture";
    }
    // The empty text tells the caller that nothing is wrong.
    return {};
}

} // namespace juliacatalogue::testing::scenarios
