/*
 * Turns a key press into a pixel offset and applies it to one coordinate, keeping no state: the
 * caller supplies the starting point and the picture's size.
 */
#include "keyboardwalk.h"

#include <algorithm>

namespace juliacatalogue::keyboardwalk {

bool arrowStep(const KeyPress &key, int &dx, int &dy)
{
    // Returns before dx and dy are written, so they keep the caller's values.
    if (key.OtherModifier)
        return false;
    const int step = key.Shift ? ShiftStep : Step;
    dx = 0;
    dy = 0;
    switch (key.Key) {
    case FormKey::Left:
        dx = -step;
        return true;
    case FormKey::Right:
        dx = step;
        return true;
    case FormKey::Up:
        dy = -step;
        return true;
    case FormKey::Down:
        dy = step;
        return true;
    default:
        return false;
    }
}

bool isEnter(const KeyPress &key)
{
    return key.Key == FormKey::Enter && !key.OtherModifier;
}

bool isEnterOrSpace(const KeyPress &key)
{
    return (key.Key == FormKey::Enter || key.Key == FormKey::Space) && !key.OtherModifier;
}

float steppedCoordinate(float from, int step, float size)
{
    // On a size of 220, 215 stepped by 10 gives 225 and is held at 219. The size must be at least
    // 1, or the bounds cross.
    return std::clamp(from + static_cast<float>(step), 0.0f, size - 1.0f);
}

} // namespace juliacatalogue::keyboardwalk
