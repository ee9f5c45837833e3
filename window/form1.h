#pragma once

#include "maximiserefusal.h"
#include "windowsystem.h"
#include "windowstate.h"

#include <QWidget>

#include <memory>

namespace juliacatalogue {

class FaceButton;
class LineShape;
class PageOpener;
class ScreenPictureArea;
class TextLabel;

// The program's one window: the catalogue picture, the Julia picture, the
// button that draws, the parameter label, the explanation and the site link.
class Form1 : public QWidget {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 572; // pixels
    static constexpr int ClientHeight = 334;

    explicit Form1(std::unique_ptr<PageOpener> opener, QWidget *parent = nullptr);
    ~Form1() override;

    const WindowState &state() const { return m_state; }

    ScreenPictureArea *Pic1 = nullptr;
    ScreenPictureArea *Pic2 = nullptr;
    FaceButton *CmdJulia = nullptr;
    TextLabel *LblCxCy = nullptr;
    TextLabel *Label1 = nullptr;
    TextLabel *Label2 = nullptr;
    TextLabel *lblsito = nullptr;
    LineShape *Line2 = nullptr;

public slots:
    void Form_Load();
    // Button: 1 left, 2 right, 4 middle; for a move, the set held. X, Y in
    // Pic1 pixels.
    void pic1_MouseDown(short Button, float X, float Y);
    void pic1_MouseMove(short Button, float X, float Y);
    void pic1_MouseUp(short Button, float X, float Y);
    void CmdJulia_Click();
    void lblsito_MouseMove();
    void lblsito_Click();
    void Form_MouseMove();

    // Draws the Julia set of the last press point into Pic2, holding the
    // thread until the picture is complete, with the busy caption meanwhile.
    void Julia();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setSiteLinkLook(const QColor &colour, bool bold);

    WindowState m_state;
    std::unique_ptr<PageOpener> m_opener;
    WindowSystem m_windowSystem; // the one Qt runs on, for the life of the window
    MaximiseRefusal m_maximise;
};

} // namespace juliacatalogue
