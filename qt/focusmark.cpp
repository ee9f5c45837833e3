/*
 * Moves one outline widget among the registered stops. An event filter on each stop reports focus
 * changes: gaining focus places and shows the outline, losing it hides it. Until showMarks() is
 * called, follow() returns early and nothing appears.
 */
#include "focusmark.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace juliacatalogue {

FocusMark::FocusMark(QWidget *window) : QWidget(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void FocusMark::markStop(QWidget *stop, int outside)
{
    m_stops.push_back({stop, outside});
    stop->installEventFilter(this);
}

void FocusMark::showMarks()
{
    m_shown = true;
    // A stop focused before this call had its FocusIn passed over by follow(), so it gets its
    // outline now.
    for (const Stop &stop : m_stops)
        if (stop.widget->hasFocus())
            follow(stop);
}

bool FocusMark::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        for (const Stop &stop : m_stops) {
            if (stop.widget != watched)
                continue;
            if (event->type() == QEvent::FocusOut) {
                hide();
                break;
            }
            follow(stop);
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void FocusMark::follow(const Stop &stop)
{
    if (!m_shown)
        return;
    const int out = stop.outside;
    // Both geometries are relative to a parent, so a stop must be a direct child of the same
    // window.
    setGeometry(stop.widget->geometry().adjusted(-out, -out, out, out));
    raise();
    show();
}

// One-pixel dots in the desktop's button-text colour, as on the button.
void FocusMark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen dotted(QGuiApplication::palette().color(QPalette::Active, QPalette::ButtonText));
    dotted.setStyle(Qt::DotLine);
    painter.setPen(dotted);
    // The outline is drawn one pixel past the right and bottom, which would otherwise fall outside
    // the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace juliacatalogue
