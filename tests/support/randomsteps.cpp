#include "randomsteps.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace juliacatalogue::testing::randomsteps {

std::uint64_t Random::next()
{
    m_state += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = m_state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::below(int n)
{
    return static_cast<int>(next() % static_cast<std::uint64_t>(n));
}

int Random::between(int low, int high)
{
    return low + below(high - low + 1);
}

bool Random::chance(int percent)
{
    return below(100) < percent;
}

namespace {

constexpr int PictureSize = 220; // Pic1's drawable region, pixels
constexpr int Left = 1;
constexpr int Right = 2;
constexpr int Middle = 4;
constexpr int Other = 8;
constexpr std::pair<int, const char *> MouseButtons[]
    = {{Left, "left"}, {Right, "right"}, {Middle, "middle"}, {Other, "other"}};

// Where a drag may reach: beyond Pic1 on every side, still inside the window
// for a finger or a pen (the window starts 2 pixels left of and above Pic1's
// drawable region).
constexpr int DragLow = -24;
constexpr int DragHigh = PictureSize + 40;
constexpr int TouchLow = -2;

std::string setName(int set)
{
    if (set == 0)
        return "none";
    std::string name;
    for (const auto &[bit, word] : MouseButtons)
        if (set & bit) {
            if (!name.empty())
                name += '+';
            name += word;
        }
    return name;
}

// What the rules of a list need to know at each step.
struct State {
    int held = 0; // mouse buttons, or Left for a finger or a pen touching
    std::string pointer = "mouse"; // mouse, finger or pen: what holds
    int x = 0; // where the pointer last was
    int y = 0;
    bool shown = true;
    bool focused = true;
    bool stopKnown = false; // a tab-to has put the focus on a known stop

    bool inside(int px, int py) const { return px >= 0 && py >= 0 && px < PictureSize && py < PictureSize; }
    bool reachable(int px, int py) const
    {
        const int low = pointer == "mouse" ? DragLow : TouchLow;
        return held == 0 ? inside(px, py) : px >= low && py >= low && px <= DragHigh && py <= DragHigh;
    }

    // Applies the line when it keeps the rules; false, and nothing changed,
    // when it does not.
    bool apply(const std::string &line)
    {
        std::istringstream words(line);
        std::string verb, what;
        words >> verb;
        if (verb == "press" || verb == "move" || verb == "release") {
            int px = 0, py = 0;
            if (!(words >> what >> px >> py) || !shown)
                return false;
            const bool touch = what == "finger" || what == "pen";
            int bit = touch ? Left : 0;
            if (!touch && verb != "move") {
                for (const auto &[b, word] : MouseButtons)
                    if (what == word)
                        bit = b;
                if (bit == 0)
                    return false;
            }
            if (verb == "press") {
                if (!inside(px, py) || (held & bit) != 0)
                    return false;
                if (held != 0 && (touch || pointer != "mouse" || px != x || py != y))
                    return false;
                held |= bit;
                pointer = touch ? what : "mouse";
                stopKnown = false; // the toolkit may give the catalogue the focus
            } else if (verb == "move") {
                if (touch ? (pointer != what || held != Left) : (pointer != "mouse" || setName(held) != what))
                    return false;
                if (!reachable(px, py))
                    return false;
            } else {
                if ((held & bit) == 0 || (touch ? pointer != what : pointer != "mouse") || !reachable(px, py))
                    return false;
                held &= ~bit;
                if (held == 0)
                    pointer = "mouse";
            }
            x = px;
            y = py;
            return true;
        }
        if (verb == "click" || verb == "double-click") {
            if (!shown || !focused || held != 0)
                return false;
            // After a click on the link the focus is where the toolkit puts it;
            // a click on the button puts it there, as tab-to does.
            if (line.find("link") != std::string::npos)
                stopKnown = false;
            else
                stopKnown = true;
            return true;
        }
        if (verb == "tab-to") {
            if (!shown || !focused)
                return false;
            stopKnown = true;
            return true;
        }
        if (verb == "key" || verb == "key-repeat") {
            if (!shown || !focused || !stopKnown)
                return false;
            // Tab past the last stop or Shift+Tab before the first leaves the
            // page for the browser, where Enter would be the address bar's.
            if (line.find("tab") != std::string::npos)
                stopKnown = false;
            return true;
        }
        if (verb == "focus-away" || verb == "focus-back") {
            if (!shown || focused != (verb == "focus-away"))
                return false;
            focused = verb == "focus-back";
            return true;
        }
        if (verb == "hide") {
            if (!shown || held != 0)
                return false;
            shown = focused = false;
            return true;
        }
        if (verb == "show") {
            if (shown)
                return false;
            shown = focused = true;
            stopKnown = false; // where the toolkit puts the focus on a window shown again
            return true;
        }
        if (verb == "resize")
            return shown && held == 0;
        return false;
    }
};

std::string point(int x, int y)
{
    return std::to_string(x) + " " + std::to_string(y);
}

// A press point: mostly anywhere on the catalogue, sometimes on its edges,
// its centre row or column.
std::pair<int, int> pressPoint(Random &random)
{
    if (random.chance(80))
        return {random.below(PictureSize), random.below(PictureSize)};
    const int edges[] = {0, 1, 109, 110, 111, 218, 219};
    const int pick = random.below(3);
    const int a = edges[random.below(7)];
    const int b = random.below(PictureSize);
    return pick == 0 ? std::pair{a, b} : pick == 1 ? std::pair{b, a} : std::pair{a, edges[random.below(7)]};
}

std::pair<int, int> dragPoint(Random &random, const State &state, const Vocabulary &vocabulary)
{
    if (random.chance(70)) {
        // Near the last position, as a hand moves.
        const int x = std::clamp(state.x + random.between(-30, 30), TouchLow, DragHigh);
        const int y = std::clamp(state.y + random.between(-30, 30), TouchLow, DragHigh);
        return {x, y};
    }
    const int low = state.pointer == "mouse" && vocabulary.dragsLeaveTheWindow ? DragLow : TouchLow;
    const int x = random.between(low, DragHigh);
    const int y = random.between(low, DragHigh);
    return {x, y};
}

// One candidate step; it may break the rules where it comes, and is then
// drawn again.
std::string candidate(Random &random, const State &state, const Vocabulary &vocabulary)
{
    static const char *const Stops[] = {"catalogue", "picture", "button", "link"};
    static const char *const Keys[] = {"left", "right", "up", "down", "enter", "space", "tab"};
    // Weights out of 100.
    const int roll = random.below(100);
    if (roll < 14) {
        const auto [x, y] = state.held != 0 ? std::pair{state.x, state.y} : pressPoint(random);
        std::string what = MouseButtons[random.below(4)].second;
        if (vocabulary.fingerAndPen && state.held == 0 && random.chance(30))
            what = random.chance(50) ? "finger" : "pen";
        return "press " + what + " " + point(x, y);
    }
    if (roll < 32) {
        const auto [x, y] = state.held == 0 ? pressPoint(random) : dragPoint(random, state, vocabulary);
        const std::string what = state.pointer == "mouse" ? setName(state.held) : state.pointer;
        return "move " + what + " " + point(x, y);
    }
    if (roll < 44) {
        const auto [x, y] = random.chance(40) ? std::pair{state.x, state.y} : dragPoint(random, state, vocabulary);
        std::string what = state.pointer;
        if (what == "mouse") {
            std::vector<const char *> held;
            for (const auto &[bit, word] : MouseButtons)
                if (state.held & bit)
                    held.push_back(word);
            if (held.empty())
                return {};
            what = held[static_cast<std::size_t>(random.below(static_cast<int>(held.size())))];
        }
        return "release " + what + " " + point(x, y);
    }
    if (roll < 48)
        return "click button";
    if (roll < 50)
        return random.chance(70) ? "click link" : "double-click link";
    if (roll < 56)
        return std::string("tab-to ") + Stops[random.below(4)];
    if (roll < 82) {
        const std::string key = Keys[random.below(7)];
        if (key == "tab" && !vocabulary.tabKey)
            return {};
        const bool shift = (key != "enter" && key != "space") && random.chance(35);
        return "key " + std::string(shift ? "shift+" : "") + key;
    }
    if (roll < 90) {
        const std::string key = Keys[random.below(6)]; // Tab held walks the stops: left out
        const bool shift = (key != "enter" && key != "space") && random.chance(30);
        return "key-repeat " + std::string(shift ? "shift+" : "") + key + " " + std::to_string(random.between(1, 6));
    }
    if (roll < 94)
        return !vocabulary.focusAndVisibility ? std::string() : state.focused ? "focus-away" : "focus-back";
    if (roll < 97)
        return !vocabulary.focusAndVisibility ? std::string() : state.shown ? "hide" : "show";
    if (!vocabulary.resizes)
        return {};
    // The width drawn first: the operands of + have no order of their own.
    const int width = random.between(572, 900);
    const int height = random.between(334, 700);
    return "resize " + std::to_string(width) + " " + std::to_string(height);
}

} // namespace

std::vector<std::string> generate(std::uint64_t seed, int count, const Vocabulary &vocabulary)
{
    Random random(seed);
    State state;
    std::vector<std::string> lines;
    while (static_cast<int>(lines.size()) < count) {
        const std::string line = candidate(random, state, vocabulary);
        if (!line.empty() && state.apply(line))
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> keepingTheRules(const std::vector<std::string> &lines)
{
    State state;
    std::vector<std::string> kept;
    for (const std::string &line : lines)
        if (state.apply(line))
            kept.push_back(line);
    return kept;
}

bool valid(const std::vector<std::string> &lines)
{
    State state;
    return std::all_of(lines.begin(), lines.end(), [&](const std::string &line) { return state.apply(line); });
}

std::uint64_t seedFromEnvironment(std::uint64_t fallback)
{
    const char *text = std::getenv("JULIA_CATALOGUE_RANDOM_SEED");
    return text && *text ? std::stoull(text) : fallback;
}

int stepsFromEnvironment(int fallback)
{
    const char *text = std::getenv("JULIA_CATALOGUE_RANDOM_STEPS");
    return text && *text ? std::stoi(text) : fallback;
}

std::vector<std::string> shrink(std::vector<std::string> lines,
                                const std::function<bool(const std::vector<std::string> &)> &fails, int budget)
{
    std::size_t parts = 2;
    while (lines.size() > 1 && budget > 0) {
        const std::size_t chunk = (lines.size() + parts - 1) / parts;
        bool removed = false;
        for (std::size_t start = 0; start < lines.size() && budget > 0; start += chunk) {
            std::vector<std::string> rest(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(start));
            rest.insert(rest.end(), lines.begin() + static_cast<std::ptrdiff_t>(std::min(start + chunk, lines.size())),
                        lines.end());
            // What no longer keeps the rules goes too: the release of a press
            // taken out, the show of a hide taken out.
            rest = keepingTheRules(rest);
            --budget;
            if (fails(rest)) {
                lines = std::move(rest);
                parts = std::max<std::size_t>(parts - 1, 2);
                removed = true;
                break;
            }
        }
        if (!removed) {
            if (chunk == 1)
                break;
            parts = std::min(parts * 2, lines.size());
        }
    }
    return lines;
}

std::string asScenario(const std::string &name, const std::vector<std::string> &lines)
{
    std::string text = "scenario " + name + "\n";
    for (const std::string &line : lines)
        text += "  " + line + "\n";
    return text;
}

} // namespace juliacatalogue::testing::randomsteps
