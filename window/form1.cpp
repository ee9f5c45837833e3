#include "form1.h"

#include "captions.h"
#include "cataloguetable.h"
#include "facebutton.h"
#include "focusmark.h"
#include "fonts.h"
#include "keyforwarder.h"
#include "lineshape.h"
#include "pageopener.h"
#include "pictureimage.h"
#include "screenpicturearea.h"
#include "textlabel.h"
#include "windowicon.h"
#ifdef JULIA_CATALOGUE_X11_WINDOW_WATCH
#include "x11windowwatch.h"
#endif

#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QWindow>

namespace juliacatalogue {

namespace {

QColor toQColor(Colour colour)
{
    return QColor(toQRgb(colour));
}

QRect toQRect(const formlayout::Rect &r)
{
    return QRect(r.Left, r.Top, r.Width, r.Height);
}

} // namespace

Form1::Form1(std::unique_ptr<PageOpener> opener, QWidget *parent)
    : QWidget(parent), m_opener(std::move(opener)), m_windowSystem(windowSystemOf(QGuiApplication::platformName())),
      m_maximise(m_windowSystem == WindowSystem::Wayland)
{
    // A frame with title bar, window menu, minimise and close; maximise is
    // left out, so the window manager offers neither its button nor its item.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setWindowTitle(restingCaption());
    setWindowIcon(programIcon());
    setFont(windowFace(formlayout::WindowFontPixels, QFont::Bold));
    setMouseTracking(true);
    resize(ClientWidth, ClientHeight);

    const QFont windowFont = font();
    const QFont linkFont = windowFace(formlayout::LinkFontPixels, QFont::Normal);

    // Pic1 takes the size of its picture; both drawable regions are 220 x 220.
    const QImage catalogue = catalogueImage();
    Pic1 = new ScreenPictureArea(catalogue.size(), toQColor(formlayout::Pic1Back), toQColor(formlayout::Pic1Fore),
                                 catalogue, this);
    Pic1->setObjectName(QStringLiteral("Pic1"));
    Pic1->move(formlayout::Pic1.Left, formlayout::Pic1.Top);

    Pic2 = new ScreenPictureArea(QSize(formlayout::Pic2Inner, formlayout::Pic2Inner), toQColor(formlayout::Pic2Back),
                                 toQColor(formlayout::Pic2Back), QImage(), this);
    Pic2->setObjectName(QStringLiteral("Pic2"));
    Pic2->move(formlayout::Pic2.Left, formlayout::Pic2.Top);

    CmdJulia = new FaceButton(QString::fromUtf8(formtexts::ButtonCaption), toQColor(formlayout::ButtonFace),
                              windowFace(formlayout::ButtonFontPixels, QFont::Bold), this);
    CmdJulia->setObjectName(QStringLiteral("CmdJulia"));
    CmdJulia->setGeometry(toQRect(formlayout::CmdJulia));

    LblCxCy = new TextLabel(QString(), windowFont, toQColor(formlayout::ParameterColour),
                            TextLabel::Fill::ButtonTextColour, this);
    LblCxCy->setObjectName(QStringLiteral("LblCxCy"));
    LblCxCy->setGeometry(toQRect(formlayout::LblCxCy));

    // The line lies beneath Label1, whose transparent background lets it show.
    Line2 = new LineShape(toQColor(formlayout::LineColour), this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setGeometry(toQRect(formlayout::Line2));

    Label1 = new TextLabel(QString::fromUtf8(formtexts::Explanation), windowFont, std::nullopt,
                           TextLabel::Fill::None, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(toQRect(formlayout::Label1));

    Label2 = new TextLabel(QString::fromUtf8(formtexts::SiteLabel), linkFont, toQColor(formlayout::LinkBlue),
                           TextLabel::Fill::None, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(toQRect(formlayout::Label2));

    lblsito = new TextLabel(QString::fromLatin1(SiteAddress), linkFont, toQColor(formlayout::LinkBlue),
                            TextLabel::Fill::None, this);
    lblsito->setObjectName(QStringLiteral("lblsito"));
    lblsito->setGeometry(toQRect(formlayout::lblsito));
    lblsito->setMouseTracking(true);
    lblsito->setCursor(Qt::PointingHandCursor);
    lblsito->setFocusPolicy(Qt::TabFocus); // a stop for the keyboard, not taken by a click

    m_form = std::make_unique<Form>(*Pic1, *Pic2, static_cast<FormView &>(*this));

    const auto stop = [this](formlayout::Stop s) -> QWidget * {
        switch (s) {
        case formlayout::Stop::Catalogue:
            return Pic1;
        case formlayout::Stop::JuliaPicture:
            return Pic2;
        case formlayout::Stop::Button:
            return CmdJulia;
        case formlayout::Stop::SiteLink:
            return lblsito;
        }
        return nullptr;
    };
    for (std::size_t i = 1; i < std::size(formlayout::TabOrder); ++i)
        setTabOrder(stop(formlayout::TabOrder[i - 1]), stop(formlayout::TabOrder[i]));
    // The first stop: the button shows no focus mark until it is used.
    stop(formlayout::TabOrder[0])->setFocus();
    new KeyForwarder(*this);
    // The button draws its own mark; the link's goes round it, on the bare window.
    auto *focusMark = new FocusMark(this);
    focusMark->markStop(Pic1, 0);
    focusMark->markStop(Pic2, 0);
    focusMark->watchStop(CmdJulia);
    connect(focusMark, &FocusMark::keyboardMovedFocus, CmdJulia, &FaceButton::showFocus);
    focusMark->markStop(lblsito, 2);

    connect(Pic1, &ScreenPictureArea::mouseDown, this, &Form1::pic1_MouseDown);
    connect(Pic1, &ScreenPictureArea::mouseMove, this, &Form1::pic1_MouseMove);
    connect(Pic1, &ScreenPictureArea::mouseUp, this, &Form1::pic1_MouseUp);
    connect(CmdJulia, &QPushButton::clicked, this, &Form1::CmdJulia_Click);
    connect(lblsito, &TextLabel::mouseMoved, this, &Form1::lblsito_MouseMove);
    connect(lblsito, &TextLabel::clicked, this, &Form1::lblsito_Click);
    connect(lblsito, &TextLabel::doubleClicked, this, &Form1::lblsito_DblClick);

    // Whatever of the picture areas the window system shows afresh loses its
    // drawing; Qt would otherwise bring it back from its backing store.
    create();
    windowHandle()->installEventFilter(this);
#ifdef JULIA_CATALOGUE_X11_WINDOW_WATCH
    new X11WindowWatch(*this); // a window destroyed by another X client ends the program
#endif

    m_form->Form_Load();
}

Form1::~Form1() = default;

void Form1::setCaption(const std::string &text)
{
    setWindowTitle(QString::fromStdString(text));
}

void Form1::setParameterText(const std::string &text)
{
    LblCxCy->setText(QString::fromStdString(text));
}

void Form1::setSiteLinkLook(Colour textColour, bool bold)
{
    lblsito->setTextColour(toQColor(textColour));
    QFont f = lblsito->font();
    f.setBold(bold);
    lblsito->setFont(f);
}

void Form1::openPage(const std::string &address)
{
    m_opener->open(QString::fromStdString(address), QCoreApplication::applicationDirPath());
}

std::string Form1::decimalSeparator()
{
    return QLocale::system().decimalPoint().toStdString();
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), toQColor(formlayout::WindowBackground));
}

void Form1::mouseMoveEvent(QMouseEvent *)
{
    Form_MouseMove();
}

void Form1::changeEvent(QEvent *event)
{
    // Window systems that ignore the missing maximise function still get no
    // maximised window, unless they insist (see MaximiseRefusal).
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMaximized)
        && m_maximise.becameMaximised(event->spontaneous()))
        setWindowState(windowState() & ~Qt::WindowMaximized);
    QWidget::changeEvent(event);
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == windowHandle() && event->type() == QEvent::WindowStateChange && event->spontaneous())
        m_maximise.reported(windowHandle()->windowStates().testFlag(Qt::WindowMaximized));
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        const QRegion exposed = static_cast<QExposeEvent *>(event)->region();
#pragma GCC diagnostic pop
        const QRegion lost = drawingLostOnExpose(m_windowSystem, exposed);
        for (ScreenPictureArea *area : {Pic1, Pic2})
            area->forgetDrawing(lost.translated(-area->pos()));
        if (m_maximise.takeRefusalAfterDrawing()) {
            // Qt draws the maximised window and hands it over first; only then
            // does the compositor take the refusal.
            static_cast<QObject *>(watched)->event(event);
            if (windowState() & Qt::WindowMaximized)
                setWindowState(windowState() & ~Qt::WindowMaximized);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace juliacatalogue
