#include "linebreaking.h"

namespace juliacatalogue {

namespace {

std::vector<std::string> split(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = text.find(separator, begin);
        parts.emplace_back(text.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin));
        if (end == std::string_view::npos)
            return parts;
        begin = end + 1;
    }
}

// Words first..last joined by single spaces.
std::string joined(const std::vector<std::string> &words, std::size_t first, std::size_t last)
{
    std::string line = words[first];
    for (std::size_t i = first + 1; i <= last; ++i)
        line += ' ' + words[i];
    return line;
}

} // namespace

std::vector<std::string> BreakLines(std::string_view text, int width,
                                    const std::function<int(const std::string &)> &measure)
{
    std::vector<std::string> lines;
    for (const std::string &paragraph : split(text, '\r')) {
        const std::vector<std::string> words = split(paragraph, ' ');
        const std::vector<std::size_t> starts = linebreaking::lineStarts(
            words.size(), width,
            [&](std::size_t first, std::size_t last) { return measure(joined(words, first, last)); });
        for (std::size_t k = 0; k < starts.size(); ++k) {
            const std::size_t last = k + 1 < starts.size() ? starts[k + 1] - 1 : words.size() - 1;
            lines.push_back(joined(words, starts[k], last));
        }
    }
    return lines;
}

} // namespace juliacatalogue
