#pragma once

#include <QColor>
#include <QWidget>

namespace juliacatalogue {

// A straight horizontal line drawn on the window. It takes no input: the
// mouse over it belongs to whatever lies beneath.
class LineShape : public QWidget {
    Q_OBJECT
public:
    LineShape(const QColor &colour, QWidget *parent);

    QColor colour() const { return m_colour; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_colour;
};

} // namespace juliacatalogue
