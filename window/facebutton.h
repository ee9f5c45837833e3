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

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_face;
};

} // namespace juliacatalogue
