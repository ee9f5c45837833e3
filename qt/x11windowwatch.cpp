#include "x11windowwatch.h"

#include "windowsystem.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

namespace juliacatalogue {

X11WindowWatch::X11WindowWatch(QWidget &window) : QObject(&window), m_window(window)
{
    if (windowSystemOf(QGuiApplication::platformName()) == WindowSystem::X11)
        QCoreApplication::instance()->installNativeEventFilter(this);
}

bool X11WindowWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client rather than the server.
    if ((event->response_type & 0x7F) != XCB_DESTROY_NOTIFY)
        return false;
    const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
    // Compared with the window's id now: when Qt itself replaces or drops its
    // native window, the old one's end means nothing.
    if (WId(destroyed->window) == m_window.internalWinId())
        QCoreApplication::exit(0);
    return false;
}

} // namespace juliacatalogue
