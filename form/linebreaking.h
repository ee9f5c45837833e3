#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace juliacatalogue {

// How a label breaks its text into lines: at every carriage return, and at
// spaces wherever the text is wider than the label. A line is as many words
// as fit: the next word goes on a new line as soon as the line with it,
// measured as the toolkit measures a text on its own, is wider than the
// label. A single word wider than that stays whole on its own line (and is
// cut off when drawn).
namespace linebreaking {

// The first word of each line of one paragraph of `wordCount` words, from
// widthOf(first, last), the width in pixels of words first..last joined by
// single spaces as one line.
template <class WidthOf>
std::vector<std::size_t> lineStarts(std::size_t wordCount, int width, const WidthOf &widthOf)
{
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 1; i < wordCount; ++i)
        if (widthOf(starts.back(), i) > width)
            starts.push_back(i);
    return starts;
}

// Words first..last of a paragraph joined by single spaces, for any string
// type a space character can be appended to (std::string, QString).
template <class Words>
typename Words::value_type joinedWords(const Words &words, std::size_t first, std::size_t last)
{
    using Index = typename Words::size_type;
    typename Words::value_type line = words[static_cast<Index>(first)];
    for (std::size_t i = first + 1; i <= last; ++i) {
        line += ' ';
        line += words[static_cast<Index>(i)];
    }
    return line;
}

// The lines of a paragraph's words, from the first word of each line.
template <class Words>
std::vector<typename Words::value_type> linesFrom(const Words &words, const std::vector<std::size_t> &starts)
{
    std::vector<typename Words::value_type> lines;
    const std::size_t count = static_cast<std::size_t>(words.size());
    for (std::size_t k = 0; k < starts.size(); ++k) {
        const std::size_t last = k + 1 < starts.size() ? starts[k + 1] - 1 : count - 1;
        lines.push_back(joinedWords(words, starts[k], last));
    }
    return lines;
}

// The lines of one paragraph's words in a label `width` pixels wide, each
// candidate line measured on its own by `measure` (its width in pixels).
template <class Words, class Measure>
std::vector<typename Words::value_type> paragraphLines(const Words &words, int width, const Measure &measure)
{
    return linesFrom(
        words, lineStarts(static_cast<std::size_t>(words.size()), width, [&](std::size_t first, std::size_t last) {
            return measure(joinedWords(words, first, last));
        }));
}

} // namespace linebreaking

// The lines of a UTF-8 text in a label `width` pixels wide, each line
// measured by `measure` (its width in pixels, in the label's face).
std::vector<std::string> breakLines(std::string_view text, int width,
                                    const std::function<int(const std::string &)> &measure);

} // namespace juliacatalogue
