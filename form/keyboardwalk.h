#pragma once

namespace juliacatalogue {

// The window without a mouse: the keys the form acts on, as each toolkit
// reports them. The numbers are what a front end that passes keys as
// integers (the page) sends.
enum class FormKey { Left = 0, Right = 1, Up = 2, Down = 3, Enter = 4, Space = 5, Other = 6 };

struct KeyPress {
    FormKey Key = FormKey::Other;
    bool Shift = false;
    // Ctrl, Alt, Meta or the like: such a key is left to the desktop.
    bool OtherModifier = false;
    // Held down and repeated by the keyboard: a press acts once.
    bool AutoRepeat = false;
};

namespace keyboardwalk {

inline constexpr int Step = 1; // pixels per arrow key
inline constexpr int ShiftStep = 10;
// Where the first step starts when the catalogue has not been pressed yet:
// its centre, c = 0.
inline constexpr float StartX = 110.0f;
inline constexpr float StartY = 110.0f;

// An arrow's step, in pixels; false for any other key.
bool arrowStep(const KeyPress &key, int &dx, int &dy);

// Enter, with Shift at most.
bool isEnter(const KeyPress &key);

// Enter or Space, with Shift at most.
bool isEnterOrSpace(const KeyPress &key);

// One coordinate a step of `step` pixels from `from`, kept on a picture
// `size` pixels long on that axis (0 .. size - 1).
float steppedCoordinate(float from, int step, float size);

} // namespace keyboardwalk

} // namespace juliacatalogue
