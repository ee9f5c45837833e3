/*
 * Acts as the user and the window manager of one X server over a single Xlib connection. Mouse and
 * keys go in as XTest events, windows are changed by plain requests, and pixels, titles and
 * positions are read back from the server. Xlib buffers requests: the single input methods flush,
 * which sends them without waiting, while click and the window methods sync, which waits until the
 * server has handled them. Neither waits for the program that owns the window to react; for that,
 * callers poll.
 */
#include "xsession.h"

// Qt before Xlib, whose macros (Bool, Status, ...) clash with Qt's names.
#include <qtestsupport_core.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>

namespace juliacatalogue::xsession {

namespace {

// What the server shows of `rect` of a window or of the root (the screen).
QImage image(Display *display, Drawable drawable, const QRect &rect)
{
    // The rectangle must lie inside the drawable and on the screen, and a window must be viewable;
    // otherwise the server answers with an error, which Xlib's default handler turns into the end
    // of the process.
    XImage *image = XGetImage(display, drawable, rect.x(), rect.y(), static_cast<unsigned>(rect.width()),
                              static_cast<unsigned>(rect.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage result(rect.size(), QImage::Format_RGB32);
    for (int y = 0; y < rect.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(result.scanLine(y));
        for (int x = 0; x < rect.width(); ++x) {
            const unsigned long pixel = XGetPixel(image, x, y);
            // The fixed shifts rely on eight bits a channel with red on top, as on a 24-bit
            // display: 0x336699 gives 0x33, 0x66 and 0x99.
            line[x]
                = qRgb(static_cast<int>((pixel & image->red_mask) >> 16),
                       static_cast<int>((pixel & image->green_mask) >> 8), static_cast<int>(pixel & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return result;
}

} // namespace

XSession::XSession(const QString &displayName)
{
    m_display = XOpenDisplay(displayName.toLocal8Bit().constData());
    if (!m_display)
        throw std::runtime_error("cannot open display " + displayName.toStdString());
    // All mouse and key methods depend on XTEST, so its absence is reported here and not at the
    // first click.
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_display, &event, &error, &major, &minor))
        throw std::runtime_error("the X server lacks the XTEST extension");
}

XSession::~XSession()
{
    if (m_display)
        XCloseDisplay(m_display);
}

QString XSession::title(WindowId window)
{
    const Atom netWmName = XInternAtom(m_display, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(m_display, "UTF8_STRING", False);
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char *data = nullptr;
    QString result;
    // The length 1024 counts units of four bytes, so at most 4096 bytes of a title are read. A
    // window without this property, or with another type in it, gives an empty title.
    if (XGetWindowProperty(m_display, window, netWmName, 0, 1024, False, utf8, &type, &format, &items, &after, &data)
            == Success
        && data) {
        result = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(items));
        XFree(data);
    }
    return result;
}

// Polls until a window matches or the time is up, and returns nothing in the latter case.
std::optional<XSession::WindowId> XSession::waitForWindow(const QString &prefix, std::chrono::milliseconds timeout)
{
    std::optional<WindowId> found;
    const auto shown = [&] {
        Window root = 0, parent = 0;
        Window *children = nullptr;
        unsigned int count = 0;
        // Only direct children of the root are examined, so a window that a window manager has put
        // inside a frame is not found. The server lists them from the bottom of the stack up: of
        // two matches, the lower one wins.
        if (!XQueryTree(m_display, DefaultRootWindow(m_display), &root, &parent, &children, &count))
            return false;
        for (unsigned int i = 0; i < count && !found; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(m_display, children[i], &attributes) && attributes.map_state == IsViewable
                && title(children[i]).startsWith(prefix))
                found = children[i];
        }
        if (children)
            XFree(children);
        return found.has_value();
    };
    if (!QTest::qWaitFor(shown, static_cast<int>(timeout.count())))
        return std::nullopt;
    return found;
}

QRect XSession::geometry(WindowId window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, window, &attributes);
    int x = 0, y = 0;
    Window child = 0;
    // The position in the attributes is relative to the parent, so the window's own origin is
    // translated to the root instead.
    XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y, &child);
    return {x, y, attributes.width, attributes.height};
}

QImage XSession::grab(WindowId window)
{
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, window, &attributes);
    // The rectangle is in the window's own coordinates, hence the origin (0, 0).
    return image(m_display, window, QRect(0, 0, attributes.width, attributes.height));
}

void XSession::moveTo(int rootX, int rootY)
{
    // Screen -1 means the one the pointer is on. The last argument of the XTest calls is a delay
    // in milliseconds; CurrentTime is 0, so there is none.
    XTestFakeMotionEvent(m_display, -1, rootX, rootY, CurrentTime);
    XFlush(m_display);
}

void XSession::press(int button)
{
    XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), True, CurrentTime);
    XFlush(m_display);
}

void XSession::release(int button)
{
    XTestFakeButtonEvent(m_display, static_cast<unsigned>(button), False, CurrentTime);
    XFlush(m_display);
}

void XSession::click(int rootX, int rootY, int button)
{
    // The server handles the requests in order: the press lands where the
    // pointer has moved to.
    moveTo(rootX, rootY);
    press(button);
    release(button);
    sync();
}

bool XSession::coverAndUncover(const QRect &rootRect)
{
    XSetWindowAttributes attributes{};
    // Keeps a window manager from moving or framing the cover, which must lie exactly on rootRect.
    attributes.override_redirect = True;
    // The server fills the cover with this colour itself, so no Expose event has to be answered
    // here.
    attributes.background_pixel = WhitePixel(m_display, DefaultScreen(m_display));
    const Window cover
        = XCreateWindow(m_display, DefaultRootWindow(m_display), rootRect.x(), rootRect.y(),
                        static_cast<unsigned>(rootRect.width()), static_cast<unsigned>(rootRect.height()), 0,
                        CopyFromParent, InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapRaised(m_display, cover);
    sync();
    // On the screen in its white: whatever it covered is lost.
    const int screen = DefaultScreen(m_display);
    // Reading the root beyond its edges is an error: on a screen 1024 wide, a rectangle at x 1000
    // of width 100 is read only 24 pixels wide.
    const QRect onScreen
        = rootRect.intersected(QRect(0, 0, DisplayWidth(m_display, screen), DisplayHeight(m_display, screen)));
    // One pixel that is not white means the cover is not wholly shown yet, and the screen is read
    // again, for up to 10 seconds.
    const bool covered = QTest::qWaitFor(
        [&] {
            const QImage shown = image(m_display, DefaultRootWindow(m_display), onScreen);
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    if ((shown.pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
                        return false;
            return !shown.isNull();
        },
        10000);
    // Runs after a timeout too, so that no cover stays behind; its removal makes the server expose
    // the windows beneath.
    XDestroyWindow(m_display, cover);
    sync();
    return covered;
}

void XSession::pressKey(const char *keysymName)
{
    // A keysym is reduced to its physical key and no modifier is added: on an American layout "A"
    // types "a" unless Shift is held through pressKeyWith. A name X does not know gives keycode 0,
    // which is no key.
    const KeyCode code = XKeysymToKeycode(m_display, XStringToKeysym(keysymName));
    XTestFakeKeyEvent(m_display, code, True, CurrentTime);
    XTestFakeKeyEvent(m_display, code, False, CurrentTime);
    XFlush(m_display);
}

void XSession::pressKeyWith(const char *modifierKeysym, const char *keysymName)
{
    const KeyCode modifier = XKeysymToKeycode(m_display, XStringToKeysym(modifierKeysym));
    XTestFakeKeyEvent(m_display, modifier, True, CurrentTime);
    pressKey(keysymName);
    XTestFakeKeyEvent(m_display, modifier, False, CurrentTime);
    XFlush(m_display);
}

void XSession::closeWindow(WindowId window)
{
    // Asks by message, as a title bar's close button does, so the program may take its time or
    // decline; the window can still exist on return. With an empty event mask the event goes to
    // the client that created the window.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(m_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(m_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(m_display, window, False, NoEventMask, &event);
    sync();
}

void XSession::moveWindow(WindowId window, int rootX, int rootY)
{
    XMoveWindow(m_display, window, rootX, rootY);
    sync();
}

void XSession::resizeWindow(WindowId window, int width, int height)
{
    XResizeWindow(m_display, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    sync();
}

void XSession::focusWindow(WindowId window)
{
    // The window must be viewable, or the server rejects the request.
    XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
    sync();
}

void XSession::destroyWindow(WindowId window)
{
    // The id is invalid from here on and must not be passed to the other methods.
    XDestroyWindow(m_display, window);
    sync();
}

void XSession::sync()
{
    XSync(m_display, False);
}

} // namespace juliacatalogue::xsession
