#pragma once

#include <QImage>
#include <QRect>
#include <QString>

#include <chrono>
#include <optional>

using Display = struct _XDisplay;

namespace juliacatalogue::xsession {

// A client of an X server that drives a program as a person would: finds its
// window, moves and presses the mouse through XTest, and reads back what the
// server shows.
class XSession {
public:
    using WindowId = unsigned long;

    explicit XSession(const QString &displayName); // throws std::runtime_error
    ~XSession();
    XSession(const XSession &) = delete;
    XSession &operator=(const XSession &) = delete;

    // The first viewable top-level window whose title starts with `prefix`,
    // once there is one.
    std::optional<WindowId> waitForWindow(const QString &prefix, std::chrono::milliseconds timeout);
    QString title(WindowId window);
    QRect geometry(WindowId window); // client area in root coordinates

    // What the server shows of a window's client area now.
    QImage grab(WindowId window);

    void moveTo(int rootX, int rootY);
    void press(int button); // 1 left, 2 middle, 3 right
    void release(int button);
    void click(int rootX, int rootY, int button = 1);

    // A plain window of ours over the given root rectangle, shown until the
    // screen has it, then gone again: the windows beneath must show that part
    // afresh. Says whether the screen showed it.
    bool coverAndUncover(const QRect &rootRect);

    void pressKey(const char *keysymName); // "space", "Return", "x", ...
    // A key pressed and released while a modifier key ("Shift_L", ...) is held.
    void pressKeyWith(const char *modifierKeysym, const char *keysymName);

    // As a window manager would: ask the window to close, move or resize it.
    void closeWindow(WindowId window);
    void moveWindow(WindowId window, int rootX, int rootY);
    void resizeWindow(WindowId window, int width, int height);
    // As a window manager would: gives the window the keyboard focus.
    void focusWindow(WindowId window);
    // As any other client may: destroys the window outright (XDestroyWindow).
    void destroyWindow(WindowId window);

    void sync();

private:
    Display *m_display = nullptr;
};

} // namespace juliacatalogue::xsession
