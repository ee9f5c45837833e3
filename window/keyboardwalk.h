#pragma once

#include <QObject>

class QKeyEvent;

namespace juliacatalogue {

class Form1;

// The window without a mouse. On the catalogue the arrow keys move the chosen
// point by one pixel (ten with Shift), each step a click at the new point
// through the mouse handlers; Enter there or on the button presses the button;
// Enter or Space on the site link opens its page.
class KeyboardWalk final : public QObject {
    Q_OBJECT
public:
    static constexpr int Step = 1; // pixels per arrow key
    static constexpr int ShiftStep = 10;
    // Where the first step starts when the catalogue has not been pressed yet:
    // its centre, c = 0.
    static constexpr float StartX = 110.0f;
    static constexpr float StartY = 110.0f;

    // Watches the keys of the form's catalogue, button and link for the
    // form's lifetime; the form owns it.
    explicit KeyboardWalk(Form1 &form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool catalogueKey(const QKeyEvent &key);
    void stepPoint(int dx, int dy);

    Form1 &m_form;
};

} // namespace juliacatalogue
