#pragma once

namespace juliacatalogue::mousebuttons {

// The mouse buttons as the form's handlers number them. A press or a release
// names the one button concerned; a move names the set held, as the sum of
// these bits.
inline constexpr short Left = 1;
inline constexpr short Right = 2;
inline constexpr short Middle = 4;
// Any further button (a side button, a pen's eraser, back, forward): it picks
// and ends a drag as the others do, and held with the left it makes the set
// differ from "the left button alone", so that no rubber band is drawn.
inline constexpr short Other = 8;

// A front end names a pressed or released button by one of these codes, and
// any button it has no code for by Other.

// The set held during a move, from what the toolkit says of each button;
// `other` is true when any button beyond the first three is held.
constexpr short heldSet(bool left, bool right, bool middle, bool other)
{
    return static_cast<short>((left ? Left : 0) | (right ? Right : 0) | (middle ? Middle : 0) | (other ? Other : 0));
}

// The move handler's rule: a rubber band follows the left button alone.
constexpr bool leftAlone(short held)
{
    return held == Left;
}

} // namespace juliacatalogue::mousebuttons
