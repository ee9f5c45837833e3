/*
 * Drives and questions an X server over a connection of its own, open as long as the object lives.
 * Window manager requests go to the root as client messages, and keys are pressed through the
 * XTEST extension, so programs receive them as from a keyboard. Xlib queues requests, so the
 * methods that send something end with XSync: the server has then handled it, though a program may
 * not have reacted yet. Qt's headers, by way of winesession.h, come before Xlib's, whose macros
 * such as None and Bool would break them.
 */
#include "xrequests.h"
#include "winesession.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <thread>

#include <stdexcept>

namespace juliacatalogue::winetest {

// When this throws, the destructor does not run, so the destructor can count on an open display.
XRequests::XRequests(const std::string &displayName)
{
    m_display = XOpenDisplay(displayName.c_str());
    if (!m_display)
        throw std::runtime_error("no X server at " + displayName);
}

XRequests::~XRequests()
{
    XCloseDisplay(m_display);
}

// The window manager acts on the request in its own time, so a caller has to wait for the new
// size; with no manager listening, nothing changes.
void XRequests::forceMaximised(unsigned long window)
{
    // The EWMH request: _NET_WM_STATE, action 1 (add), both maximised
    // states, source 1 (an application).
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 1;
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(m_display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 1;
    // The event goes to the root, with the client named inside it; these two masks deliver it to
    // whoever manages the root's children, the window manager.
    XSendEvent(m_display, DefaultRootWindow(m_display), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XSync(m_display, False);
}

void XRequests::holdKey(const char *keysymName, int repeats, const char *modifierKeysym)
{
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(keysymName));
    // 0 can stand for no modifier, since X keycodes begin at 8.
    const KeyCode modifier = modifierKeysym ? XKeysymToKeycode(m_display, XStringToKeysym(modifierKeysym)) : 0;
    // The presses are counted as they reach the window with the focus, the
    // first and each of the server's repeats, and the key is let go once
    // there are as many as wanted: on a busy machine the server repeats
    // less often than its rate says. (A press of a key already down sent
    // from here is no repeat: the server drops it.)
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    const bool counted = focus != None && focus != PointerRoot;
    // Selected before the key goes down, or the first press would be missed. Each X client has its
    // own event mask on a window, so the program there still gets its keys.
    if (counted)
        XSelectInput(m_display, focus, KeyPressMask);
    if (modifier)
        XTestFakeKeyEvent(m_display, modifier, True, CurrentTime);
    // The server's own auto-repeat: a press more every RepeatMs after the
    // first DelayMs, slow enough that no repeat more comes before the
    // release once the last one wanted is seen.
    constexpr unsigned DelayMs = 200;
    constexpr unsigned RepeatMs = 150;
    XkbSetAutoRepeatRate(m_display, XkbUseCoreKbd, DelayMs, RepeatMs);
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XSync(m_display, False);
    if (counted) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(EventWaitMs);
        // The first press is no repeat: 3 repeats make 4 presses, due at about 0, 200, 350 and 500
        // ms.
        const int wanted = repeats + 1;
        int presses = 0;
        while (presses < wanted && std::chrono::steady_clock::now() < deadline) {
            // XNextEvent blocks on an empty queue, which would defeat the deadline, so XPending is
            // asked first. The modifier's own press can arrive here too; the keycode test passes
            // over it.
            while (presses < wanted && XPending(m_display) > 0) {
                XEvent event;
                XNextEvent(m_display, &event);
                if (event.type == KeyPress && event.xkey.keycode == code)
                    ++presses;
            }
            if (presses < wanted)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    } else {
        // With no window to count on, time decides, and the release falls midway between two
        // repeats: for 3 repeats 200 + 450 - 75 = 575 ms, after the third at 500 and before a
        // fourth at 650.
        const unsigned heldMs = DelayMs + RepeatMs * static_cast<unsigned>(repeats) - RepeatMs / 2;
        std::this_thread::sleep_for(std::chrono::milliseconds(heldMs));
    }
    // Reached after a missed deadline too, or the server would go on repeating the key. The
    // modifier goes up last, so that the presses all fall while it is down.
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    if (modifier)
        XTestFakeKeyEvent(m_display, modifier, False, CurrentTime);
    if (counted)
        XSelectInput(m_display, focus, NoEventMask);
    XSync(m_display, False);
}

namespace {

// Reads at most 1024 units of 32 bits, so 4096 bytes. A title that is absent or not of type
// UTF8_STRING gives an empty name.
std::string nameOf(Display *display, Window window)
{
    const Atom netWmName = XInternAtom(display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display, "UTF8_STRING", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *value = nullptr;
    std::string name;
    if (XGetWindowProperty(display, window, netWmName, 0, 1024, False, utf8, &type, &format, &count, &after, &value)
            == Success
        && value) {
        name.assign(reinterpret_cast<const char *>(value), count);
        XFree(value);
    }
    return name;
}

// Depth first: a window is tested before those inside it, and the first match ends the search. A
// viewable window is one mapped along with all its ancestors, so hidden ones do not match.
unsigned long find(Display *display, Window under, const std::string &prefix, int depth)
{
    Window root = 0, parent = 0;
    Window *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count))
        return 0;
    unsigned long found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) {
        // A window may go away between XQueryTree and these calls; with answerGoneWindows() in
        // force they then fail, and the search moves on.
        XWindowAttributes attributes{};
        if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable
            && nameOf(display, children[i]).rfind(prefix, 0) == 0)
            found = children[i];
        else if (depth > 0)
            found = find(display, children[i], prefix, depth - 1);
    }
    if (children)
        XFree(children);
    return found;
}

} // namespace

unsigned long XRequests::findClient(const std::string &prefix)
{
    // Depth 3 reaches four levels below the root: its children at 3, then 2, 1 and 0.
    return find(m_display, DefaultRootWindow(m_display), prefix, 3);
}

bool XRequests::managed()
{
    // True asks for the atom only if it exists: when no client has ever named it, no manager can
    // have set the property.
    const Atom check = XInternAtom(m_display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None)
        return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char *data = nullptr;
    // The call succeeds for an absent property too, giving type None, so the type and the count
    // decide.
    const bool named = XGetWindowProperty(m_display, DefaultRootWindow(m_display), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data)
            == Success
        && type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return named;
}

unsigned long XRequests::inputFocus()
{
    Window focus = None;
    int revert = 0;
    XGetInputFocus(m_display, &focus, &revert);
    // PointerRoot is a focus mode, not a window; None is 0 already.
    return focus == PointerRoot ? 0 : focus;
}

} // namespace juliacatalogue::winetest
