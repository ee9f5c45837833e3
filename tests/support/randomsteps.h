#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Seeded random input in the scenario table's words (tests/scenarios), for
// the tests that throw arbitrary steps at an edition and check that nothing
// breaks; and the reduction of a failing list to a short one that still
// fails, to be pasted as a scenario.
namespace juliacatalogue::testing::randomsteps {

// A small generator of its own, so that a seed makes the same steps with
// every standard library (std::uniform_int_distribution does not).
class Random {
public:
    explicit Random(std::uint64_t seed) : m_state(seed) { }
    std::uint64_t next(); // splitmix64
    int below(int n); // 0 .. n - 1
    int between(int low, int high); // low .. high, both included
    bool chance(int percent);

private:
    std::uint64_t m_state;
};

// What an edition's runner can make; the rest is left out of its lists.
struct Vocabulary {
    bool fingerAndPen = true;
    bool focusAndVisibility = true; // focus-away, focus-back, hide, show
    bool resizes = true;
    // A mouse drag goes past the window's left and top edges.
    bool dragsLeaveTheWindow = true;
    // Tab and Shift+Tab as keys of their own (tab-to walks the stops anyway).
    bool tabKey = true;
};

// `count` steps, each valid where it comes: a press of a button not held, a
// move naming exactly what is held, a release of what is held; a further
// press while one is held where the pointer is; clicks and double clicks
// with nothing held; keys with the window shown and focused; a finger or a
// pen alone.
std::vector<std::string> generate(std::uint64_t seed, int count, const Vocabulary &vocabulary = {});

// Whether a list keeps those rules (a list cut down by the reduction may not).
bool valid(const std::vector<std::string> &lines);

// The list without each line that breaks those rules where it comes.
std::vector<std::string> keepingTheRules(const std::vector<std::string> &lines);

// The fixed seed of the test command and the steps of a desktop run;
// JULIA_CATALOGUE_RANDOM_SEED and JULIA_CATALOGUE_RANDOM_STEPS explore others.
inline constexpr std::uint64_t DefaultSeed = 20261231;
inline constexpr int DefaultSteps = 1000;

// The seed from JULIA_CATALOGUE_RANDOM_SEED, or `fallback`; and the number of
// steps from JULIA_CATALOGUE_RANDOM_STEPS, or `fallback`.
std::uint64_t seedFromEnvironment(std::uint64_t fallback);
int stepsFromEnvironment(int fallback);

// A failing list reduced (delta debugging: chunks, then single steps) while
// `fails` still says true of it, calling it at most `budget` times; a line
// that a cut leaves breaking the rules goes with it.
std::vector<std::string> shrink(std::vector<std::string> lines,
                                const std::function<bool(const std::vector<std::string> &)> &fails, int budget);

// A list as a scenario row of the table, ready to paste.
std::string asScenario(const std::string &name, const std::vector<std::string> &lines);

} // namespace juliacatalogue::testing::randomsteps
