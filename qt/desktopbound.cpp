#include "desktopbound.h"

#include <QEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace juliacatalogue {

QSize desktopSizeOf(const QList<QRect> &screenGeometries)
{
    if (screenGeometries.isEmpty())
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    QRect desktop;
    for (const QRect &geometry : screenGeometries)
        desktop = desktop.united(geometry);
    return desktop.size();
}

DesktopBound::DesktopBound(QWidget *window) : QObject(window), m_window(window)
{
    for (QScreen *screen : QGuiApplication::screens())
        follow(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        follow(screen);
        update();
    });
    // The screen leaving may still be on the application's list.
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this](const QScreen *screen) { update(screen); });
    // The window system's own size of the window: the widget may already
    // have taken its maximum while the window system still has the larger one.
    m_window->winId();
    m_window->windowHandle()->installEventFilter(this);
    update();
}

void DesktopBound::follow(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, [this] { update(); });
    connect(screen, &QScreen::virtualGeometryChanged, this, [this] { update(); });
}

void DesktopBound::update(const QScreen *leaving)
{
    QList<QRect> geometries;
    for (const QScreen *screen : QGuiApplication::screens())
        if (screen != leaving)
            geometries.append(screen->geometry());
    m_bound = desktopSizeOf(geometries);
    // Qt's widget takes a smaller maximum at once where it is larger.
    m_window->setMaximumSize(m_bound);
}

bool DesktopBound::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window->windowHandle())
        return false;
    // The window's size as the window system holds it now, which may be
    // newer than an event's when several sizes came at once.
    const QSize size = m_window->windowHandle()->size();
    if (size.width() <= m_bound.width() && size.height() <= m_bound.height())
        return false;
    // Beyond the bound the window is asked back at once, and the widget
    // neither takes nor paints the larger size: a backing store that large
    // would take gigabytes.
    if (event->type() == QEvent::Resize) {
        m_window->windowHandle()->resize(size.boundedTo(m_bound));
        return true;
    }
    return event->type() == QEvent::Expose;
}

} // namespace juliacatalogue
