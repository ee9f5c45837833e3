#pragma once

#include <QColor>
#include <QPushButton>

namespace juliacatalogue {

// A raised push button whose whole face is painted in one colour, with its
// caption centred on the face and broken into lines to fit, in the desktop's
// button-text colour.
class FaceButton : public QPushButton {
    Q_OBJECT
public:
    FaceButton(const QString &caption, const QColor &face, const QFont &font, QWidget *parent);

    QColor faceColour() const { return m_face; }

    // From now on the button shows its focus while it has it: the keyboard
    // has moved the focus. Until then, as after the mouse alone, it shows none.
    void showFocus();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_face;
    bool m_showsFocus = false;
};

} // namespace juliacatalogue
