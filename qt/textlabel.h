#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

namespace juliacatalogue {

// A label of the window: its text from the top-left corner, left-aligned,
// broken at carriage returns and at spaces, cut off at its rectangle. It never
// grows, takes the focus only where the window makes it a stop, and keeps the
// mouse events of its whole rectangle to itself. Screen readers read it as static text named by its
// text, carriage returns included.
class TextLabel : public QWidget {
    Q_OBJECT
public:
    enum class Fill {
        None, // only the text is drawn, over the window
        ButtonTextColour, // the rectangle is first filled in the desktop's button-text colour
    };

    // Without a text colour the label follows the desktop's button-text colour.
    TextLabel(const QString &text, const QFont &font, std::optional<QColor> textColour, Fill fill, QWidget *parent);

    QString text() const { return m_text; }
    void setText(const QString &text);

    void setTextColour(const QColor &colour);
    QColor textColour() const;

signals:
    void mouseMoved();
    void clicked();
    // The second press of a double click, which is no click.
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString m_text;
    std::optional<QColor> m_textColour;
    Fill m_fill;
    bool m_leftPressed = false;
};

} // namespace juliacatalogue
