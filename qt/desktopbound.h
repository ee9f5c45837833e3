#pragma once

#include <QList>
#include <QObject>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

namespace juliacatalogue {

// The largest client area a window may have: the size of the desktop that
// all the screens make together (the smallest rectangle that holds each
// screen's geometry, in device-independent pixels). No screen at all bounds
// nothing.
QSize desktopSizeOf(const QList<QRect> &screenGeometries);

// Keeps a top-level window no larger than the desktop: its maximum size is
// the desktop's size, set anew whenever a screen comes, goes or changes, so
// that window managers refuse anything larger. Where nothing refuses it (an X
// server without a window manager applies any configure request of any
// client) the window takes the bounded size back at once, before it paints
// in the larger one: a window of 32767 by 32767 pixels would need gigabytes
// for its pixels. Within the bound the window stays freely resizable.
class DesktopBound : public QObject {
    Q_OBJECT
public:
    explicit DesktopBound(QWidget *window);

    QSize bound() const { return m_bound; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QScreen *screen);
    void update(const QScreen *leaving = nullptr);

    QWidget *m_window;
    QSize m_bound;
};

} // namespace juliacatalogue
