/*
 * Keeps a window no larger than the desktop, the rectangle enclosing the screens' geometries.
 * Screen signals lead to update(), which recomputes m_bound and sets it as the window's maximum
 * size; the event filter cuts back a resize that still exceeds it.
 */
#include "desktopbound.h"

#include <QEvent>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>

namespace juliacatalogue {

QSize desktopSizeOf(const QList<QRect> &screenGeometries)
{
    if (screenGeometries.isEmpty())
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // A null rectangle adds nothing to a union. Screens of 1920 x 1080 at (0, 0) and 1280 x 1024
    // at (1920, 0) give 3200 x 1080.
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
    m_window->installEventFilter(this);
    update();
}

void DesktopBound::follow(QScreen *screen)
{
    // With `this` as context, the connection ends when either the screen or this object is
    // destroyed.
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
    if (watched == m_window && event->type() == QEvent::Resize) {
        const QSize size = static_cast<QResizeEvent *>(event)->size();
        // The corrected size fits the bound, so the resize event it causes passes this test and
        // the correction ends there.
        if (size.width() > m_bound.width() || size.height() > m_bound.height())
            m_window->resize(size.boundedTo(m_bound));
    }
    // The window still has to handle the event itself.
    return false;
}

} // namespace juliacatalogue
