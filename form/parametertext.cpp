#include "parametertext.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdio>

namespace juliacatalogue {

namespace {

constexpr std::size_t CyFieldWidth = 9; // characters

constexpr int Decimals = 6;

// Fixed point with six decimals, "0.000000": the exact binary value rounded to
// six places, no grouping, no exponent. A single is handed over widened to
// double, which is exact, so its text is that of its own value. A zero shows
// no sign: the centre row of the catalogue gives Cy = -0.
std::string sixDecimals(double value, std::string_view separator)
{
    value += 0.0; // -0 + 0 is +0 when rounding to nearest
    std::array<char, 64> buffer{}; // the largest single needs 46
    const int length = std::snprintf(buffer.data(), buffer.size(), "%.*f", Decimals, value);
    const std::string_view written(buffer.data(), static_cast<std::size_t>(length));
    if (!std::isfinite(value))
        return std::string(written);
    // The text is put together again around the point the C library chose,
    // which follows LC_NUMERIC wherever a program has set that.
    const std::size_t integerEnd = written.find_first_not_of("-0123456789");
    std::string text(written.substr(0, integerEnd));
    text += separator;
    text += written.substr(written.size() - Decimals);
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
    // Both from their exact binary values: a single widens to double unchanged.
    std::string text = "Cx= ";
    text += sixDecimals(static_cast<double>(Cx), decimalSeparator);
    text += "\r\rCy= ";
    text += field(sixDecimals(static_cast<double>(Cy), decimalSeparator), CyFieldWidth);
    return text;
}

} // namespace juliacatalogue
