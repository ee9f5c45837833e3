// How a label breaks its text, with a measure whose widths can be worked out
// by hand: every character is 10 pixels wide.

#include "formtexts.h"
#include "linebreaking.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace juliacatalogue::testing {
namespace {

int tenPerCharacter(const std::string &text)
{
    return static_cast<int>(text.size()) * 10;
}

using Lines = std::vector<std::string>;

TEST(LineBreakingTest, TakesWordsWhileTheLineWithTheNextOneFits)
{
    const struct {
        const char *text;
        int width;
        Lines lines;
    } cases[] = {
        {"aa bb cc", 50, {"aa bb", "cc"}}, // "aa bb" is exactly 50: it fits
        {"aa bb cc", 49, {"aa", "bb", "cc"}},
        {"aa bb cc", 80, {"aa bb cc"}},
        {"a verylongword b", 50, {"a", "verylongword", "b"}}, // a word wider than the label stays whole
        {"a\r\rb", 50, {"a", "", "b"}}, // every carriage return breaks
        {"aa bb\rcc dd ee", 50, {"aa bb", "cc dd", "ee"}},
        {"", 50, {""}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(breakLines(c.text, c.width, tenPerCharacter), c.lines) << c.text << " in " << c.width;
}

TEST(LineBreakingTest, MeasuresEachCandidateLineWhole)
{
    // A measure that is not additive (a pair of words shaped as one): the
    // rule asks for the line as a whole, not for the sum of its words.
    std::vector<std::string> asked;
    const auto measure = [&](const std::string &text) {
        asked.push_back(text);
        return text == "ab cd" ? 10 : static_cast<int>(text.size()) * 10;
    };
    EXPECT_EQ(breakLines("ab cd ef", 40, measure), (Lines{"ab cd", "ef"}));
    EXPECT_EQ(asked, (std::vector<std::string>{"ab cd", "ab cd ef"}));
}

TEST(LineBreakingTest, TheExplanationInLinesThatEachTakeAsManyWordsAsFit)
{
    // 8 pixels a byte in Label1's 473 pixels: 59 bytes a line at most.
    const auto measure = [](const std::string &text) { return static_cast<int>(text.size()) * 8; };
    const Lines lines = breakLines(formtexts::Label1Caption, 473, measure);
    ASSERT_GT(lines.size(), 1u);
    std::string joined;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_LE(lines[i].size(), 59u) << lines[i];
        if (i + 1 < lines.size()) {
            const std::string nextWord = lines[i + 1].substr(0, lines[i + 1].find(' '));
            EXPECT_GT(lines[i].size() + 1 + nextWord.size(), 59u) << lines[i] << " had room for " << nextWord;
        }
        joined += (joined.empty() ? "" : " ") + lines[i];
    }
    EXPECT_EQ(joined, formtexts::Label1Caption);
}

} // namespace
} // namespace juliacatalogue::testing
