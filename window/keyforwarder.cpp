/*
 * Translates Qt key presses into the form's own key type and lets the form decide. One event
 * filter sits on three controls; the watched object selects the handler, and the handler's answer
 * becomes the filter's result. True stops Qt from delivering the key, false leaves it to the
 * control.
 */
#include "keyforwarder.h"

#include "facebutton.h"
#include "form1.h"
#include "screenpicturearea.h"
#include "textlabel.h"

#include <QKeyEvent>

namespace juliacatalogue {

namespace {

FormKey formKey(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return FormKey::Left;
    case Qt::Key_Right:
        return FormKey::Right;
    case Qt::Key_Up:
        return FormKey::Up;
    case Qt::Key_Down:
        return FormKey::Down;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return FormKey::Enter;
    case Qt::Key_Space:
        return FormKey::Space;
    default:
        return FormKey::Other;
    }
}

KeyPress keyPress(const QKeyEvent &key)
{
    // The keypad's own flag is no modifier a user holds.
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    // Shift is reported apart from the other modifiers: Shift+Left gives true, false and
    // Ctrl+Shift+Left gives true, true.
    return {formKey(key.key()), (held & Qt::ShiftModifier) != 0, (held & ~Qt::ShiftModifier) != 0,
            key.isAutoRepeat()};
}

} // namespace

// The controls must exist before this runs; as a child of the form, the filter is deleted with it.
KeyForwarder::KeyForwarder(Form1 &form) : QObject(&form), m_form(form)
{
    m_form.Pic1->setAccessibleDescription(QString::fromUtf8(formtexts::CatalogueKeys));
    m_form.Pic1->installEventFilter(this);
    m_form.CmdJulia->installEventFilter(this);
    m_form.lblsito->installEventFilter(this);
}

bool KeyForwarder::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const KeyPress key = keyPress(static_cast<const QKeyEvent &>(*event));
    if (watched == m_form.Pic1)
        return m_form.form().pic1_KeyDown(key);
    if (watched == m_form.CmdJulia)
        return m_form.form().CmdJulia_KeyDown(key);
    if (watched == m_form.lblsito)
        return m_form.form().lblsito_KeyDown(key);
    return false;
}

} // namespace juliacatalogue
