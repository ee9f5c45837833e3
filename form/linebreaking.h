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

} // namespace linebreaking

// The lines of a UTF-8 text in a label `width` pixels wide, each line
// measured by `measure` (its width in pixels, in the label's face).
std::vector<std::string> BreakLines(std::string_view text, int width,
                                    const std::function<int(const std::string &)> &measure);

} // namespace juliacatalogue
