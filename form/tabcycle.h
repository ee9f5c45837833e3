#pragma once

// The keyboard's walk through the window: Tab and Shift+Tab move the focus
// round these stops, and every front end takes the whole cycle from here.
namespace juliacatalogue::tabcycle {

// The keyboard's stops, in the order Tab walks them.
enum class Stop { Pic1, Pic2, CmdJulia, lblsito };
inline constexpr Stop TabOrder[] = {Stop::Pic1, Stop::Pic2, Stop::CmdJulia, Stop::lblsito};
inline constexpr int StopCount = static_cast<int>(sizeof TabOrder / sizeof TabOrder[0]);

// The stop Tab moves to from `from`, or Shift+Tab when `backwards`: a cycle,
// the last stop followed by the first.
constexpr Stop nextStop(Stop from, bool backwards)
{
    int at = 0;
    for (int i = 0; i < StopCount; ++i)
        if (TabOrder[i] == from)
            at = i;
    return TabOrder[(at + (backwards ? StopCount - 1 : 1)) % StopCount];
}

} // namespace juliacatalogue::tabcycle
