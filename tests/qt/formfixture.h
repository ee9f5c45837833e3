#pragma once

#include "catalogue.h"
#include "facebutton.h"
#include "form1.h"
#include "juliapicture.h"
#include "juliarenderer.h"
#include "lineshape.h"
#include "memorypicturearea.h"
#include "pageopener.h"
#include "screenpicturearea.h"
#include "textlabel.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <ostream>

// Readable failure messages: texts with their carriage returns shown.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << QString(text).replace(u'\r', QStringLiteral("\\r")).toStdString() << '"';
}

inline void PrintTo(const QColor &colour, std::ostream *os)
{
    *os << "(" << colour.red() << ", " << colour.green() << ", " << colour.blue() << ")";
}

namespace juliacatalogue::testing {

// A control of the window, found by its object name as any tool finds it.
template <class Control>
Control *controlOf(const QWidget &window, const char *name)
{
    Control *control = window.findChild<Control *>(QString::fromLatin1(name));
    if (!control)
        throw std::logic_error(std::string("the window has no control named ") + name);
    return control;
}

// Remembers every page the window asks to open.
class RecordingOpener : public PageOpener {
public:
    explicit RecordingOpener(std::vector<std::pair<QString, QString>> *requests) : m_requests(requests) { }
    void open(const QString &address, const QString &folder) override { m_requests->emplace_back(address, folder); }

private:
    std::vector<std::pair<QString, QString>> *m_requests;
};

// A shown window with a recording opener.
class FormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        form = std::make_unique<Form1>(std::make_unique<RecordingOpener>(&requests));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }

    // The window's controls.
    ScreenPictureArea *Pic1() const { return controlOf<ScreenPictureArea>(*form, "Pic1"); }
    ScreenPictureArea *Pic2() const { return controlOf<ScreenPictureArea>(*form, "Pic2"); }
    FaceButton *CmdJulia() const { return controlOf<FaceButton>(*form, "CmdJulia"); }
    TextLabel *LblCxCy() const { return controlOf<TextLabel>(*form, "LblCxCy"); }
    TextLabel *Label1() const { return controlOf<TextLabel>(*form, "Label1"); }
    TextLabel *Label2() const { return controlOf<TextLabel>(*form, "Label2"); }
    TextLabel *lblsito() const { return controlOf<TextLabel>(*form, "lblsito"); }
    LineShape *Line2() const { return controlOf<LineShape>(*form, "Line2"); }

    // A mouse event as the window system delivers it, at a point of `widget`.
    static void send(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons,
                     Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at), button, buttons,
                          modifiers);
        QApplication::sendEvent(widget, &event);
    }

    // Pic1 events at drawable coordinates (the border is added here).
    void pic1(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        send(Pic1(), type, QPoint(x + formlayout::PictureBorder, y + formlayout::PictureBorder), button, buttons);
    }

    static QColor at(const QImage &image, int x, int y) { return image.pixelColor(x, y); }

    std::vector<std::pair<QString, QString>> requests;
    std::unique_ptr<Form1> form;
};

inline QColor qcolour(Colour c)
{
    return QColor(c.red(), c.green(), c.blue());
}

} // namespace juliacatalogue::testing
