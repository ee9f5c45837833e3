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
    enum class Background {
        Transparent, // only the text is drawn, over the window
        Opaque, // the rectangle is first filled in the desktop's button-text colour
    };

    // Without a text colour the label follows the desktop's button-text colour.
    TextLabel(const QString &text, const QFont &font, std::optional<QColor> textColour,
              Background background, QWidget *parent);

    void setTextColour(const QColor &colour);
    QColor textColour() const;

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
