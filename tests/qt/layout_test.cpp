/*
 * Checks the window as it stands once FormTest has shown it: places, texts, fonts, colours, the
 * focus cycle, what screen readers are told and how it takes resizing. Each test gets a new Form1
 * from the fixture, so a chosen point or a new size does not carry over; the application's palette
 * is shared, and the test that changes it puts it back. Colours are mostly read from a grab of the
 * whole form, in window coordinates, while pic1() takes coordinates inside the picture's border.
 * Places and sizes are written as numbers, so a change of layout must be repeated here.
 */
#include "formfixture.h"
#include "buildsettings.h"

#include <QAccessible>
#include <QFontInfo>
#include <QIcon>

namespace juliacatalogue::testing {
namespace {

// The pieces join into one text with a single space at each seam and no line break, so Label1 must
// hold it unbroken, however it is wrapped on the screen.
const QString Explanation
    = QStringLiteral("L'insieme di Mandelbrot funge da catalogo per gli insiemi di Julia. In particolare, il "
                     "contorno dell'insieme di Mandelbrot segna il confine fra insiemi di Julia connessi e "
                     "sconnessi. Clicca col mouse su un punto dell'insieme di Mandelbrot, poi spingi il bottone "
                     "per disegnare l'insieme di Julia corrispondente. Ricorda che, se scegli punti troppo "
                     "esterni, l'insieme di Julia sar\u00E0 completamente nero.");

TEST_F(FormTest, ControlsStandAtTheirPlaces)
{
    EXPECT_EQ(form->size(), QSize(572, 334));
    // The pictures' rectangles include their border: 224 is 220 drawable pixels and 2 on each
    // side. Line2 covers rows 231 and 232, and Label1 begins at row 232, so the two overlap by one
    // row.
    const std::vector<std::pair<QWidget *, QRect>> places = {
        {Pic1(), {0, 0, 224, 224}},       {Pic2(), {248, 0, 224, 224}},  {CmdJulia(), {480, 0, 89, 73}},
        {LblCxCy(), {480, 176, 89, 45}},  {Label1(), {8, 232, 473, 73}}, {Label2(), {8, 312, 169, 17}},
        {lblsito(), {192, 312, 209, 17}}, {Line2(), {0, 231, 480, 2}},
    };
    for (const auto &[widget, place] : places)
        EXPECT_EQ(widget->geometry(), place) << widget->objectName().toStdString();
    // The inner sizes are floats, but 220 is exact in a float, so plain equality is enough.
    EXPECT_EQ(Pic1()->InnerWidth(), 220.0f);
    EXPECT_EQ(Pic1()->InnerHeight(), 220.0f);
    EXPECT_EQ(Pic2()->InnerWidth(), 220.0f);
    EXPECT_EQ(Pic2()->InnerHeight(), 220.0f);
    EXPECT_EQ(Pic1()->drawableRect(), QRect(2, 2, 220, 220));
}

TEST_F(FormTest, TextsAtStartUp)
{
    EXPECT_EQ(form->windowTitle(),
              QStringLiteral("Cataloga gli insiemi di Julia - dal sito ") + QString::fromLatin1(SiteAddress));
    EXPECT_EQ(CmdJulia()->text(), QStringLiteral("Disegna l'insieme di Julia"));
    EXPECT_EQ(LblCxCy()->text(), QString());
    EXPECT_EQ(Label1()->text(), Explanation);
    EXPECT_EQ(Label2()->text(), QStringLiteral("Tutte le informazioni sul sito"));
    EXPECT_EQ(lblsito()->text(), QString::fromLatin1(SiteAddress));
    EXPECT_EQ(form->state().PlaneSpan, 4);
    // No point is chosen until the first press, which is a different state from a press at
    // coordinate 0.
    EXPECT_FALSE(form->state().DownX.has_value());
}

TEST_F(FormTest, FocusCyclesThroughThePicturesTheButtonAndTheLink)
{
    // Without an active window focusWidget() would be null, and the Tab keys below would have
    // nowhere to go.
    QApplication::setActiveWindow(form.get());
    EXPECT_EQ(QApplication::focusWidget(), Pic1());
    for (QWidget *next : std::initializer_list<QWidget *>{Pic2(), CmdJulia(), lblsito(), Pic1()}) {
        // The key goes to whichever control has the focus now, so each step depends on the one
        // before; the fourth comes back to Pic1 and closes the cycle.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), next) << next->objectName().toStdString();
    }
    // The link is a stop for the keyboard only; the other labels are none.
    EXPECT_EQ(lblsito()->focusPolicy(), Qt::TabFocus);
    for (QWidget *label : std::initializer_list<QWidget *>{LblCxCy(), Label1(), Label2()})
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus) << label->objectName().toStdString();
    // The keyboard presses the button too.
    CmdJulia()->setFocus();
    // Chooses c = 0, as both (4 * 110 - 440) / 220 and (440 - 4 * 110) / 220 are 0. It has to come
    // before the Space, which draws the set for the point chosen.
    pic1(QEvent::MouseButtonPress, 110, 110, Qt::LeftButton, Qt::LeftButton);
    CmdJulia()->setFocus();
    QTest::keyClick(CmdJulia(), Qt::Key_Space);
    // Pic2 is black at the start, so this colour at its centre shows that the Space really made
    // the button draw.
    EXPECT_EQ(Pic2()->shown().pixelColor(110, 110), QColor(30, 15, 0));
}

TEST_F(FormTest, ScreenReadersReadTheVisibleTexts)
{
    // LblCxCy is not in this list because it has no text at the start; it is read further down,
    // after a press has filled it.
    for (QWidget *w : std::initializer_list<QWidget *>{CmdJulia(), Label1(), Label2(), lblsito()}) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(a, nullptr);
        // The button is not a TextLabel, so it needs its own branch: the cast is valid only for
        // the three labels. A control of another type added to the list would need one too.
        const QString shown = w == CmdJulia() ? CmdJulia()->text() : static_cast<TextLabel *>(w)->text();
        EXPECT_EQ(a->text(QAccessible::Name), shown) << w->objectName().toStdString();
    }
    // The point (165, 55) gives Cx = (660 - 440) / 220 = 1 and Cy = (440 - 220) / 220 = 1. The
    // name must carry the label's text exactly, with both carriage returns and the final space.
    pic1(QEvent::MouseButtonPress, 165, 55, Qt::LeftButton, Qt::LeftButton);
    QAccessibleInterface *label = QAccessible::queryAccessibleInterface(LblCxCy());
    EXPECT_EQ(label->text(QAccessible::Name), QStringLiteral("Cx= 1.000000\r\rCy= 1.000000 "));
}

TEST_F(FormTest, MaximiseIsDisabledButResizingWorks)
{
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(flags & Qt::WindowSystemMenuHint);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    // The missing button stops only the user, so the state is also asked for in code; once the
    // events have been handled the window must not be left maximised.
    form->setWindowState(Qt::WindowMaximized);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->windowState() & Qt::WindowMaximized);

    form->resize(800, 500);
    QCoreApplication::processEvents();
    EXPECT_EQ(Pic2()->geometry(), QRect(248, 0, 224, 224)); // controls stay put
    const QImage shot = form->grab().toImage();
    // This point lies outside the original 572 by 334, so it shows that the area gained by
    // resizing is painted in the window's grey.
    EXPECT_EQ(at(shot, 700, 450), QColor(192, 192, 192));

    const QIcon icon = form->windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QImage image = icon.pixmap(16, 16).toImage();
    // QIcon may return a smaller pixmap than asked for but not a larger one, so the exact size
    // shows that the icon has an image of at least 16 pixels.
    EXPECT_EQ(image.size(), QSize(16, 16));
    EXPECT_TRUE(image.hasAlphaChannel());
}

TEST_F(FormTest, FacesAreVerdanaOrItsStandIn)
{
    struct Face {
        QWidget *widget;
        int pixels;
        bool bold;
    };
    for (const Face &f : {Face{CmdJulia(), 14, true}, Face{LblCxCy(), 10, true}, Face{Label1(), 10, true},
                          Face{Label2(), 11, false}, Face{lblsito(), 11, false}}) {
        // QFontInfo tells which family was really found on this machine, while font() holds what
        // was asked for; hence the family is read from the one, and the size and weight from the
        // other.
        const QFontInfo info(f.widget->font());
        EXPECT_TRUE(info.family() == "Verdana" || info.family() == "DejaVu Sans") << info.family().toStdString();
        EXPECT_EQ(f.widget->font().pixelSize(), f.pixels) << f.widget->objectName().toStdString();
        EXPECT_EQ(f.widget->font().bold(), f.bold) << f.widget->objectName().toStdString();
    }
}

TEST_F(FormTest, ColoursOfTheWindowAtStartUp)
{
    const QImage shot = form->grab().toImage();
    const QColor grey(192, 192, 192);
    // Taken from the current palette and not written as a number, so the test holds under any
    // desktop scheme.
    const QColor buttonText = QGuiApplication::palette().color(QPalette::ButtonText);
    EXPECT_EQ(at(shot, 476, 100), grey); // between Pic2 and the button
    EXPECT_EQ(at(shot, 570, 330), grey);
    EXPECT_EQ(at(shot, 524, 120), grey); // between the button and LblCxCy
    // The button face, away from its caption and edge.
    EXPECT_EQ(at(shot, 485, 66), QColor(255, 128, 0));
    EXPECT_EQ(at(shot, 563, 6), QColor(255, 128, 0));
    // LblCxCy: a filled rectangle in the button-text colour, no text yet.
    for (int y = 176; y < 221; ++y)
        for (int x = 480; x < 569; ++x)
            ASSERT_EQ(at(shot, x, y), buttonText) << x << "," << y;
    // Line2: rows 231 and 232 from x = 0 to 479, also through Label1.
    for (int x = 0; x < 480; ++x) {
        ASSERT_EQ(at(shot, x, 231), QColor(0, 0, 0)) << x;
        ASSERT_EQ(at(shot, x, 232), QColor(0, 0, 0)) << x;
    }
    // The three points lie just past the line's right end, just above it and just below it, the
    // last one left of Label1, which begins at x = 8.
    EXPECT_EQ(at(shot, 480, 231), grey);
    EXPECT_EQ(at(shot, 10, 230), grey);
    EXPECT_EQ(at(shot, 5, 233), grey);
    // The link label's text is blue and nothing else there is.
    bool blue = false;
    for (int y = 312; y < 329; ++y)
        for (int x = 192; x < 401; ++x) {
            const QColor c = at(shot, x, y);
            blue |= c == QColor(0, 0, 255);
            // Smoothed letter edges mix blue with grey: halfway is about (96, 96, 224), which
            // passes, as does the plain grey. A reddish pixel such as (200, 20, 10) fails both
            // conditions.
            ASSERT_TRUE(c.red() == c.green() || c.blue() > c.red()) << x << "," << y;
        }
    EXPECT_TRUE(blue);
}

TEST_F(FormTest, OnlyTheButtonTextColourFollowsTheDesktopScheme)
{
    // Kept so that it can be put back before the first check, as the palette belongs to the whole
    // application and would otherwise reach later tests.
    const QPalette original = QApplication::palette();
    QPalette scheme = original;
    scheme.setColor(QPalette::ButtonText, QColor(0, 128, 0));
    // These three roles get colours found nowhere in the expected values, so a control that
    // wrongly followed one of them would show it.
    scheme.setColor(QPalette::Window, QColor(10, 20, 200));
    scheme.setColor(QPalette::WindowText, QColor(200, 20, 10));
    scheme.setColor(QPalette::Button, QColor(10, 200, 20));
    QApplication::setPalette(scheme);
    QCoreApplication::processEvents();
    // Grabbing paints the form at this moment, so it has to come after the change has been
    // delivered and before the old palette returns.
    const QImage shot = form->grab().toImage();
    QApplication::setPalette(original);

    EXPECT_EQ(at(shot, 484, 180), QColor(0, 128, 0)); // LblCxCy's fill
    EXPECT_EQ(at(shot, 476, 100), QColor(192, 192, 192)); // the window keeps its grey
    EXPECT_EQ(at(shot, 485, 66), QColor(255, 128, 0)); // and the button its face
    // Label1's text is drawn in the scheme's button-text colour.
    bool green = false;
    // Starts at row 233 because Line2 covers Label1's first row, 232. Smoothed edges are only near
    // the colour, so the search is for one pixel of the pure green and stops at the first.
    for (int y = 233; y < 305 && !green; ++y)
        for (int x = 8; x < 481 && !green; ++x)
            green = at(shot, x, y) == QColor(0, 128, 0);
    EXPECT_TRUE(green);
    // The link keeps its own blue.
    EXPECT_EQ(lblsito()->textColour(), QColor(0, 0, 255));
}

TEST_F(FormTest, PicturesShowTheCatalogueAndBlack)
{
    const QImage shot = form->grab().toImage();
    const CataloguePicture catalogue = BuildCataloguePicture();
    for (int y = 0; y < 220; ++y)
        for (int x = 0; x < 220; ++x) {
            // Picture pixel (x, y) is 2 further right and down in the window, past the border; for
            // Pic2, which begins at 248, x starts at 250.
            ASSERT_EQ(at(shot, 2 + x, 2 + y), qcolour(catalogue.at(x, y))) << x << "," << y;
            ASSERT_EQ(at(shot, 250 + x, 2 + y), QColor(0, 0, 0)) << x << "," << y;
        }
    // A sunken border of 2 pixels: dark above and left, light below and right.
    EXPECT_LT(at(shot, 0, 100).lightness(), at(shot, 223, 100).lightness());
    EXPECT_LT(at(shot, 100, 0).lightness(), at(shot, 100, 223).lightness());
    EXPECT_LT(at(shot, 1, 100).lightness(), at(shot, 222, 100).lightness());
    EXPECT_NE(at(shot, 1, 100), at(shot, 0, 100));
}

} // namespace
} // namespace juliacatalogue::testing
