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
class FocusMark;
class LineShape;
class PageOpener;
class TextLabel;

// The program's one window on Qt: the catalogue picture, the Julia picture,
// the button that draws, the parameter label, the explanation and the site
// link, whose events and keys it hands to the form's handlers. Its controls
// are its own; each has an object name (Pic1, Pic2, CmdJulia, LblCxCy,
// Label1, Label2, lblsito, Line2) by which tools and tests find it.
class Form1 : public QWidget, private FormView {
    Q_OBJECT
public:
    static constexpr int ClientWidth = formlayout::ClientWidth; // pixels
    static constexpr int ClientHeight = formlayout::ClientHeight;

    explicit Form1(std::unique_ptr<PageOpener> opener, QWidget *parent = nullptr);
    ~Form1() override;

    // The form behind the window, with its handlers and state: for what
    // drives the window without events (tests, benchmarks).
    using Form = juliacatalogue::Form<ScreenPictureArea>;
    Form &form() { return *m_form; }
    const WindowState &state() const { return m_form->state(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // The constructor's steps, in their order.
    void setUpWindow();
    void createPictures();
    void createButtonAndLabels();
    void createFocus();
    void createConnections();
    void watchExposes();

    // The control that is the stop.
    QWidget *stopWidget(tabcycle::Stop stop) const;

    // A key pressed on the catalogue, the button or the link, handed to the
    // form's key handler of that control; true when the form takes it.
    bool keyDown(QObject *control, const QKeyEvent &key);

    // What the form asks of the window.
    void setCaption(const std::string &text) override;
    void setParameterText(const std::string &text) override;
    void setLblsitoLook(Colour textColour, bool bold) override;
    void openPage(const std::string &address) override;
    void showFocusMarks() override;
    std::string decimalSeparator() override;

    // The controls, children of the window, which owns and deletes them.
    ScreenPictureArea *m_pic1 = nullptr;
    ScreenPictureArea *m_pic2 = nullptr;
    FaceButton *m_cmdJulia = nullptr;
    TextLabel *m_lblCxCy = nullptr;
    TextLabel *m_lblsito = nullptr;
    FocusMark *m_focusMark = nullptr;

    std::unique_ptr<Form> m_form;
    std::unique_ptr<PageOpener> m_opener;
    WindowSystem m_windowSystem; // the one Qt runs on, for the life of the window
    MaximiseRefusal m_maximise;
};

} // namespace juliacatalogue
