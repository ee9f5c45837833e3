#pragma once

#include <QObject>

namespace juliacatalogue {

class Form1;

// The window without a mouse: hands the keys pressed on the catalogue, the
// button and the site link to the form's key handlers, and keeps from Qt
// the ones they take.
class KeyForwarder final : public QObject {
    Q_OBJECT
public:
    // Watches the keys of the form's catalogue, button and link for the
    // window's lifetime; the window owns it.
    explicit KeyForwarder(Form1 &form);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Form1 &m_form;
};

} // namespace juliacatalogue
