#pragma once

#include <algorithm>
#include <cstdint>

namespace juliacatalogue {

// A 24-bit colour. Composing one from integers takes every component above
// 255 as 255, so the renderer's progress red (256, 0, 0) is pure red. Held as
// one 0xRRGGBB word, so that it passes in a register.
class Colour {
public:
    constexpr Colour() = default;

    static constexpr Colour compose(int r, int g, int b)
    {
        return Colour((component(r) << 16) | (component(g) << 8) | component(b));
    }

    constexpr int red() const { return static_cast<int>((m_rgb >> 16) & 0xFFu); }
    constexpr int green() const { return static_cast<int>((m_rgb >> 8) & 0xFFu); }
    constexpr int blue() const { return static_cast<int>(m_rgb & 0xFFu); }
    constexpr std::uint32_t rgb() const { return m_rgb; }

    friend constexpr bool operator==(const Colour &, const Colour &) = default;

private:
    constexpr explicit Colour(std::uint32_t rgb) : m_rgb(rgb) { }

    static constexpr std::uint32_t component(int value)
    {
        return static_cast<std::uint32_t>(std::clamp(value, 0, 255));
    }

    std::uint32_t m_rgb = 0;
};

inline constexpr Colour Black = Colour::compose(0, 0, 0);

} // namespace juliacatalogue
