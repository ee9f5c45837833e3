#pragma once

#include <string>

using Display = struct _XDisplay;

namespace juliacatalogue::winetest {

// What the window tests ask of the X server beyond the X session helpers:
// as a window manager's tool or a keyboard would.
class XRequests {
public:
    explicit XRequests(const std::string &displayName); // throws std::runtime_error
    ~XRequests();
    XRequests(const XRequests &) = delete;
    XRequests &operator=(const XRequests &) = delete;

    // As `wmctrl -b add,maximized_vert,maximized_horz` does: asks the window
    // manager to maximise the client window `window`.
    void forceMaximised(unsigned long window);
    // The key held down: its press, then `repeats` presses more as the
    // keyboard's auto-repeat makes them, then its release; all while the
    // modifier key (such as "Shift_L") is held, when one is named.
    void holdKey(const char *keysymName, int repeats, const char *modifierKeysym = nullptr);
    // The client window whose title begins with `prefix`, at any depth under
    // the root (a window manager puts a frame round it); 0 when none.
    unsigned long findClient(const std::string &prefix);
    // A window manager has taken the screen: the root names its check window
    // (_NET_SUPPORTING_WM_CHECK), as an EWMH manager does once it runs.
    bool managed();
    // The window with the keyboard focus, 0 when none.
    unsigned long inputFocus();

private:
    Display *m_display = nullptr;
};

} // namespace juliacatalogue::winetest
