#include "parametermapping.h"

#include <array>
#include <charconv>
#include <cstddef>

namespace juliacatalogue {

Parameter ParameterFromPoint(float x, float y, float W, float H)
{
    // Separate statements: each step rounds to single before the next.
    const float a = x * 2.0f;
    const float b = (-W) + a;
    const float d = b * 2.0f;
    const float cx = d / W;
    const float a2 = y * 2.0f;
    const float b2 = (-H) + a2;
    const float d2 = b2 * -2.0f;
    const float cy = d2 / H;
    return {cx, cy};
}

namespace {

constexpr std::size_t CyFieldWidth = 9; // characters

// Fixed point with six decimals, "0.000000": the exact binary value rounded to
// six places, no grouping, no exponent. A zero shows no sign: the centre row
// of the catalogue gives Cy = -0.
template <typename Number>
std::string sixDecimals(Number value, std::string_view separator)
{
    value += Number(0); // -0 + 0 is +0 when rounding to nearest
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 6);
    std::string text(buffer.data(), result.ptr);
    if (const auto point = text.find('.'); point != std::string::npos)
        text.replace(point, 1, separator);
    return text;
}

bool startsCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0u) != 0x80u;
}

// Left-aligned in a field of `width` characters (UTF-8 code points): spaces
// after a shorter text, cut after the last character that fits.
std::string field(std::string text, std::size_t width)
{
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!startsCharacter(text[i]))
            continue;
        if (characters == width) {
            text.resize(i);
            return text;
        }
        ++characters;
    }
    text.append(width - characters, ' ');
    return text;
}

} // namespace

std::string ParameterText(float Cx, float Cy, std::string_view decimalSeparator)
{
    // Cx is formatted as the single it is, Cy widened to double (exactly).
    std::string text = "Cx= ";
    text += sixDecimals(Cx, decimalSeparator);
    text += "\r\rCy= ";
    text += field(sixDecimals(static_cast<double>(Cy), decimalSeparator), CyFieldWidth);
    return text;
}

} // namespace juliacatalogue
