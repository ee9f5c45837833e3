/*
 * Wraps a label's text by cutting it into paragraphs at carriage returns and into words at spaces,
 * then filling lines paragraph by paragraph.
 */
#include "linebreaking.h"

#include <utility>

namespace juliacatalogue {

namespace {

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(separator, begin);
        // Empty parts are kept: "a\r\rb" gives "a", "" and "b", so the blank line survives.
        parts.emplace_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos)
            return parts;
        begin = end + 1;
    }
}

} // namespace

std::vector<std::string> breakLines(std::string_view text, int width,
                                    const std::function<int(const std::string &)> &measure)
{
    std::vector<std::string> lines;
    for (const std::string &paragraph : split(text, '\r')) {
        // Even an empty paragraph splits into one empty word; linesFrom relies on that, since it
        // computes count - 1 unsigned.
        for (std::string &line : linebreaking::paragraphLines(split(paragraph, ' '), width, measure))
            lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace juliacatalogue
