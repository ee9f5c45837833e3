#pragma once

#include <QWidget>

#include <vector>

namespace juliacatalogue {

// Where the keyboard focus is: a dotted outline over the edge of the control
// that has it, once the form says the marks show (showMarks()); until then
// the window shows none. It lies above the controls and takes no input.
class FocusMark final : public QWidget {
    Q_OBJECT
public:
    explicit FocusMark(QWidget *window);

    // A stop that gets the outline, `outside` pixels beyond its rectangle (0:
    // on its own edge).
    void markStop(QWidget *stop, int outside);
    // From now on the stop with the focus shows the outline.
    void showMarks();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Stop {
        QWidget *widget;
        int outside; // pixels
    };

    void follow(const Stop &stop);

    std::vector<Stop> m_stops;
    bool m_shown = false;
};

} // namespace juliacatalogue
