#pragma once

#include <QColor>
#include <QLabel>

#include <optional>

namespace juliacatalogue {

// A label of the window: its text from the top-left corner, left-aligned,
// broken at carriage returns and at spaces, cut off at its rectangle. It never
// grows, never takes the focus, and keeps the mouse events of its whole
// rectangle to itself. Its accessible name is its text, as it is shown.
class TextLabel : public QLabel {
    Q_OBJECT
public:
    // Without a text colour the label follows the desktop's button-text
    // colour; an opaque label fills its rectangle with that colour first.
    TextLabel(const QString &text, const QFont &font, std::optional<QColor> textColour,
              bool opaque, QWidget *parent);

    void setTextColour(const QColor &colour);
    QColor textColour() const;
    bool isOpaque() const { return m_opaque; }

signals:
    void mouseMoved();
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::optional<QColor> m_textColour;
    bool m_opaque;
    bool m_leftPressed = false;
};

} // namespace juliacatalogue
