#include "keyboardwalk.h"

#include "facebutton.h"
#include "form1.h"
#include "screenpicturearea.h"
#include "textlabel.h"

#include <QKeyEvent>

#include <algorithm>

namespace juliacatalogue {

namespace {

const QString CatalogueKeys = QStringLiteral(
    "Scegli un punto del catalogo con il mouse, oppure con i tasti freccia: ogni tasto sposta il "
    "punto di un pixel, con Maiusc di dieci. Invio disegna l'insieme di Julia del punto scelto.");

constexpr short LeftButton = 1; // a step is a click of the left button

// Shift, and the keypad's own flag for its keys, are all a key may carry here;
// with Ctrl, Alt or Meta the key is left to the desktop.
bool plain(const QKeyEvent &key)
{
    return (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == Qt::NoModifier;
}

bool isEnter(const QKeyEvent &key)
{
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && plain(key);
}

} // namespace

KeyboardWalk::KeyboardWalk(Form1 &form) : QObject(&form), m_form(form)
{
    m_form.Pic1->setAccessibleDescription(CatalogueKeys);
    m_form.Pic1->installEventFilter(this);
    m_form.CmdJulia->installEventFilter(this);
    m_form.lblsito->installEventFilter(this);
}

bool KeyboardWalk::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    const auto &key = static_cast<const QKeyEvent &>(*event);
    if (watched == m_form.Pic1)
        return catalogueKey(key);
    // Held down, Enter presses the button once, as Space does.
    if (watched == m_form.CmdJulia && isEnter(key)) {
        if (!key.isAutoRepeat())
            m_form.CmdJulia->click();
        return true;
    }
    if (watched == m_form.lblsito && (isEnter(key) || (key.key() == Qt::Key_Space && plain(key)))) {
        if (!key.isAutoRepeat())
            m_form.lblsito_Click();
        return true;
    }
    return false;
}

bool KeyboardWalk::catalogueKey(const QKeyEvent &key)
{
    if (isEnter(key)) {
        if (!key.isAutoRepeat())
            m_form.CmdJulia->click();
        return true;
    }
    if (!plain(key))
        return false;
    const int step = key.modifiers() & Qt::ShiftModifier ? ShiftStep : Step;
    switch (key.key()) {
    case Qt::Key_Left:
        stepPoint(-step, 0);
        return true;
    case Qt::Key_Right:
        stepPoint(step, 0);
        return true;
    case Qt::Key_Up:
        stepPoint(0, -step);
        return true;
    case Qt::Key_Down:
        stepPoint(0, step);
        return true;
    default:
        return false;
    }
}

// From the last press point, kept on the picture; a press and a release there,
// as a click without movement: the mark, the label, the square of side 0.
void KeyboardWalk::stepPoint(int dx, int dy)
{
    const WindowState &state = m_form.state();
    const float fromX = state.DownX.value_or(StartX);
    const float fromY = state.DownY.value_or(StartY);
    const float lastX = m_form.Pic1->innerWidth() - 1.0f;
    const float lastY = m_form.Pic1->innerHeight() - 1.0f;
    const float x = std::clamp(fromX + static_cast<float>(dx), 0.0f, lastX);
    const float y = std::clamp(fromY + static_cast<float>(dy), 0.0f, lastY);
    m_form.pic1_MouseDown(LeftButton, x, y);
    m_form.pic1_MouseUp(LeftButton, x, y);
}

} // namespace juliacatalogue
