#include "textlabel.h"

#include "textlines.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

namespace juliacatalogue {

namespace {

// The desktop scheme's colour for text on push buttons, looked up at each use.
QColor schemeButtonText()
{
    return QGuiApplication::palette().color(QPalette::Active, QPalette::ButtonText);
}

// What a screen reader is told of a label: static text, named by its text.
class TextLabelAccessible : public QAccessibleWidget {
public:
    explicit TextLabelAccessible(TextLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const TextLabel *>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface *textLabelAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String(TextLabel::staticMetaObject.className()))
        return new TextLabelAccessible(static_cast<TextLabel *>(object));
    return nullptr;
}

} // namespace

TextLabel::TextLabel(const QString &text, const QFont &font, std::optional<QColor> textColour, Fill fill,
                     QWidget *parent)
    : QWidget(parent), m_text(text), m_textColour(textColour), m_fill(fill)
{
    static const bool accessibleInstalled = (QAccessible::installFactory(textLabelAccessible), true);
    Q_UNUSED(accessibleInstalled);
    setFont(font);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoMousePropagation);
    setAttribute(Qt::WA_OpaquePaintEvent, m_fill == Fill::ButtonTextColour);
}

void TextLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    update();
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void TextLabel::setTextColour(const QColor &colour)
{
    m_textColour = colour;
    update();
}

QColor TextLabel::textColour() const
{
    return m_textColour.value_or(schemeButtonText());
}

void TextLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_fill == Fill::ButtonTextColour)
        painter.fillRect(rect(), schemeButtonText());
    painter.setFont(font());
    painter.setPen(textColour());
    const QFontMetrics metrics(font());
    int baseline = metrics.ascent();
    for (const QString &line : textLines(m_text, font(), width())) {
        painter.drawText(QPoint(0, baseline), line);
        baseline += metrics.height();
    }
}

void TextLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    event->accept();
}

void TextLabel::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    emit mouseMoved();
}

void TextLabel::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    // A click: the left button pressed on the label and released over it.
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

// The second press of a double click ends no click: the form decides what it
// does. Clicks further apart than the desktop's double-click interval are
// each a click.
void TextLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    event->accept();
    m_leftPressed = false;
    if (event->button() == Qt::LeftButton)
        emit doubleClicked();
}

} // namespace juliacatalogue
