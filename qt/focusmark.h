#pragma once

#include <QWidget>

#include <vector>

namespace juliacatalogue {

// Where the keyboard focus is, shown once the keyboard has moved it: a dotted
// outline over the edge of the control that has it. Until the first Tab the
// window shows no mark, as the mouse alone needs none; from then on each
// stop shows it while it has the focus. It lies above the controls and takes
// no input.
class FocusMark final : public QWidget {
    Q_OBJECT
public:
    explicit FocusMark(QWidget *window);

    // A stop that gets the outline, `outside` pixels beyond its rectangle (0:
    // on its own edge).
    void markStop(QWidget *stop, int outside);
    // A stop that draws its own focus mark: the Tab that reaches it still
    // counts as the keyboard moving the focus.
    void watchStop(QWidget *stop);

signals:
    // Once, when the keyboard first moves the focus.
    void keyboardMovedFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Stop {
        QWidget *widget;
        int outside; // pixels; negative for a stop with a mark of its own
    };

    void follow(const Stop &stop);

    std::vector<Stop> m_stops;
    bool m_keyboardMoved = false;
};

} // namespace juliacatalogue
