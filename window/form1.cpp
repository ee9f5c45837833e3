#include "form1.h"

#include "buildsettings.h"
#include "captions.h"
#include "cataloguetable.h"
#include "facebutton.h"
#include "focusmark.h"
#include "fonts.h"
#include "juliarenderer.h"
#include "keyboardwalk.h"
#include "lineshape.h"
#include "pageopener.h"
#include "parametermapping.h"
#include "pickingmarks.h"
#include "screenpicturearea.h"
#include "textlabel.h"
#include "windowicon.h"
#include "windowtexts.h"
#include "x11windowwatch.h"

#include <QCoreApplication>
#include <QExposeEvent>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QWindow>

namespace juliacatalogue {

namespace {

const QColor WindowBackground(192, 192, 192);
const QColor Pic1Back(255, 192, 128);
const QColor Pic1Fore(255, 255, 0);
const QColor ButtonFace(255, 128, 0);
const QColor ParameterColour(255, 128, 0);
const QColor LinkBlue(0, 0, 255);
const QColor LinkRed(255, 0, 0);
const QColor LineBlack(0, 0, 0);
constexpr QSize Pic2Inner(220, 220); // pixels

const QString ButtonCaption = QString::fromUtf8(windowtexts::ButtonCaption);
const QString SiteLabelText = QString::fromUtf8(windowtexts::SiteLabel);
const QString Explanation = QString::fromUtf8(windowtexts::Explanation);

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
    setFont(windowFace(WindowFontPixels, QFont::Bold));
    setMouseTracking(true);
    resize(ClientWidth, ClientHeight);

    const QFont windowFont = font();
    const QFont linkFont = windowFace(LinkFontPixels, QFont::Normal);

    // Pic1 takes the size of its picture; both drawable regions are 220 x 220.
    const QImage catalogue = catalogueImage();
    Pic1 = new ScreenPictureArea(catalogue.size(), Pic1Back, Pic1Fore, catalogue, this);
    Pic1->setObjectName(QStringLiteral("Pic1"));
    Pic1->move(0, 0);

    Pic2 = new ScreenPictureArea(Pic2Inner, Qt::black, Qt::black, QImage(), this);
    Pic2->setObjectName(QStringLiteral("Pic2"));
    Pic2->move(248, 0);

    CmdJulia = new FaceButton(ButtonCaption, ButtonFace, windowFace(ButtonFontPixels, QFont::Bold), this);
    CmdJulia->setObjectName(QStringLiteral("CmdJulia"));
    CmdJulia->setGeometry(480, 0, 89, 73);

    LblCxCy = new TextLabel(QString(), windowFont, ParameterColour, TextLabel::Fill::ButtonTextColour, this);
    LblCxCy->setObjectName(QStringLiteral("LblCxCy"));
    LblCxCy->setGeometry(480, 176, 89, 45);

    // The line lies beneath Label1, whose transparent background lets it show.
    // 2 pixels thick, centred on y = 232, from x = 0 to 479.6.
    Line2 = new LineShape(LineBlack, this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setGeometry(0, 231, 480, 2);

    Label1 = new TextLabel(Explanation, windowFont, std::nullopt, TextLabel::Fill::None, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 232, 473, 73);

    Label2 = new TextLabel(SiteLabelText, linkFont, LinkBlue, TextLabel::Fill::None, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(8, 312, 169, 17);

    lblsito = new TextLabel(QString::fromLatin1(SiteAddress), linkFont, LinkBlue,
                            TextLabel::Fill::None, this);
    lblsito->setObjectName(QStringLiteral("lblsito"));
    lblsito->setGeometry(192, 312, 209, 17);
    lblsito->setMouseTracking(true);
    lblsito->setCursor(Qt::PointingHandCursor);
    lblsito->setFocusPolicy(Qt::TabFocus); // a stop for the keyboard, not taken by a click

    setTabOrder(Pic1, Pic2);
    setTabOrder(Pic2, CmdJulia);
    setTabOrder(CmdJulia, lblsito);
    Pic1->setFocus(); // the first stop: the button shows no focus mark until it is used
    new KeyboardWalk(*this);
    // The button draws its own mark; the link's goes round it, on the bare window.
    auto *focusMark = new FocusMark(this);
    focusMark->markStop(Pic1, 0);
    focusMark->markStop(Pic2, 0);
    focusMark->watchStop(CmdJulia);
    focusMark->markStop(lblsito, 2);

    connect(Pic1, &ScreenPictureArea::mouseDown, this, &Form1::pic1_MouseDown);
    connect(Pic1, &ScreenPictureArea::mouseMove, this, &Form1::pic1_MouseMove);
    connect(Pic1, &ScreenPictureArea::mouseUp, this, &Form1::pic1_MouseUp);
    connect(CmdJulia, &QPushButton::clicked, this, &Form1::CmdJulia_Click);
    connect(lblsito, &TextLabel::mouseMoved, this, &Form1::lblsito_MouseMove);
    connect(lblsito, &TextLabel::clicked, this, &Form1::lblsito_Click);

    // Whatever of the picture areas the window system shows afresh loses its
    // drawing; Qt would otherwise bring it back from its backing store.
    create();
    windowHandle()->installEventFilter(this);
#ifdef JULIA_CATALOGUE_X11_WINDOW_WATCH
    new X11WindowWatch(*this); // a window destroyed by another X client ends the program
#endif

    Form_Load();
}

Form1::~Form1() = default;

void Form1::Form_Load()
{
    m_state.PlaneSpan = 4;
}

// The picture areas never keep a drawing, so there is no keep-drawing switch
// to set at each mouse event: what these handlers draw is gone at the next
// restore, by them or by the window system.
void Form1::pic1_MouseDown(short, float X, float Y)
{
    m_state.DownX = X;
    m_state.DownY = Y;
    Pic1->plotPoint(*m_state.DownX, *m_state.DownY);
    const Parameter c = ParameterFromPoint(m_state.downX(), m_state.downY(), Pic1->innerWidth(),
                                           Pic1->innerHeight());
    const std::string separator = QLocale::system().decimalPoint().toStdString();
    LblCxCy->setText(QString::fromStdString(ParameterText(c.Cx, c.Cy, separator)));
}

void Form1::pic1_MouseMove(short Button, float X, float Y)
{
    if (Button != 1) // the left button alone
        return;
    DrawRubberBand(*Pic1, m_state.downX(), m_state.downY(), X, Y);
}

void Form1::pic1_MouseUp(short, float X, float Y)
{
    m_state.UpX = X;
    m_state.UpY = Y;
    DrawDragSquare(*Pic1, m_state.downX(), m_state.downY(), *m_state.UpX, *m_state.UpY);
}

void Form1::CmdJulia_Click()
{
    Julia();
}

void Form1::Julia()
{
    setWindowTitle(BusyCaption);
    Pic2->restoreBare();
    m_state.PlaneLeft = -2.0f;
    m_state.PlaneTop = 2.0f;
    // c afresh from the last press point, with Pic1's size read now.
    const Parameter c = ParameterFromPoint(m_state.downX(), m_state.downY(), Pic1->innerWidth(),
                                           Pic1->innerHeight());
    RenderJulia(*Pic2, c, {m_state.PlaneLeft, m_state.PlaneTop, m_state.PlaneSpan});
    setWindowTitle(restingCaption());
}

void Form1::lblsito_MouseMove()
{
    setSiteLinkLook(LinkRed, true);
}

void Form1::Form_MouseMove()
{
    setSiteLinkLook(LinkBlue, false);
}

void Form1::lblsito_Click()
{
    m_opener->open(QString::fromLatin1(PageAddress), QCoreApplication::applicationDirPath());
}

void Form1::setSiteLinkLook(const QColor &colour, bool bold)
{
    lblsito->setTextColour(colour);
    QFont f = lblsito->font();
    f.setBold(bold);
    lblsito->setFont(f);
}

void Form1::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), WindowBackground);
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
