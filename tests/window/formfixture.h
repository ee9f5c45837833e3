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

// Remembers every page the window asks to open.
class RecordingOpener : public PageOpener {
public:
    explicit RecordingOpener(std::vector<std::pair<QString, QString>> *requests) : m_requests(requests) {}
    void open(const QString &address, const QString &folder) override
    {
        m_requests->emplace_back(address, folder);
    }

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

    // A mouse event as the window system delivers it, at a point of `widget`.
    static void send(QWidget *widget, QEvent::Type type, QPoint at, Qt::MouseButton button,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent event(type, at, widget->mapTo(widget->window(), at), widget->mapToGlobal(at), button,
                          buttons, modifiers);
        QApplication::sendEvent(widget, &event);
    }

    // Pic1 events at drawable coordinates (the border is added here).
    void pic1(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        send(form->Pic1, type, QPoint(x + ScreenPictureArea::BorderWidth, y + ScreenPictureArea::BorderWidth),
             button, buttons);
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
