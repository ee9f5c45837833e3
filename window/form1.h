#pragma once

#include "form.h"
#include "formlayout.h"
#include "maximiserefusal.h"
#include "screenpicturearea.h"
#include "windowsystem.h"

#include <QWidget>

#include <memory>

namespace juliacatalogue {

class FaceButton;
class LineShape;
class PageOpener;
class TextLabel;

// The program's one window on Qt: the catalogue picture, the Julia picture,
// the button that draws, the parameter label, the explanation and the site
// link, whose events it hands to the form's handlers.
class Form1 : public QWidget, private FormView {
    Q_OBJECT
public:
    static constexpr int ClientWidth = formlayout::ClientWidth; // pixels
    static constexpr int ClientHeight = formlayout::ClientHeight;

    explicit Form1(std::unique_ptr<PageOpener> opener, QWidget *parent = nullptr);
    ~Form1() override;

    using Form = juliacatalogue::Form<ScreenPictureArea>;
    Form &form() { return *m_form; }
    const FormState &state() const { return m_form->state(); }

    ScreenPictureArea *Pic1 = nullptr;
    ScreenPictureArea *Pic2 = nullptr;
    FaceButton *CmdJulia = nullptr;
    TextLabel *LblCxCy = nullptr;
    TextLabel *Label1 = nullptr;
    TextLabel *Label2 = nullptr;
    TextLabel *lblsito = nullptr;
    LineShape *Line2 = nullptr;

public slots:
    // The form's handlers, as the controls' signals reach them.
    void pic1_MouseDown(short Button, float X, float Y) { m_form->pic1_MouseDown(Button, X, Y); }
    void pic1_MouseMove(short Button, float X, float Y) { m_form->pic1_MouseMove(Button, X, Y); }
    void pic1_MouseUp(short Button, float X, float Y) { m_form->pic1_MouseUp(Button, X, Y); }
    void CmdJulia_Click() { m_form->CmdJulia_Click(); }
    void Julia() { m_form->Julia(); }
    void lblsito_MouseMove() { m_form->lblsito_MouseMove(); }
    void lblsito_Click() { m_form->lblsito_Click(); }
    void lblsito_DblClick() { m_form->lblsito_DblClick(); }
    void Form_MouseMove() { m_form->Form_MouseMove(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // What the form asks of the window.
    void setCaption(const std::string &text) override;
    void setParameterText(const std::string &text) override;
    void setSiteLinkLook(Colour textColour, bool bold) override;
    void openPage(const std::string &address) override;
    std::string decimalSeparator() override;

    std::unique_ptr<Form> m_form;
    std::unique_ptr<PageOpener> m_opener;
    WindowSystem m_windowSystem; // the one Qt runs on, for the life of the window
    MaximiseRefusal m_maximise;
};

} // namespace juliacatalogue
