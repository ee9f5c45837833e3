#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <QWidget>

namespace juliacatalogue {

// On X11 another client may destroy the window outright (XDestroyWindow, as
// `xdotool windowclose` does). The program then ends as if the window had
// been closed, with status 0, instead of running on with nothing to show.
// Elsewhere it does nothing.
class X11WindowWatch final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // Watches the native window of `window`; a child of it, so gone with it.
    explicit X11WindowWatch(QWidget &window);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    QWidget &m_window;
};

} // namespace juliacatalogue
