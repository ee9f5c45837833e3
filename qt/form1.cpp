#include "form1.h"

#include "captions.h"
#include "cataloguetable.h"
#include "facebutton.h"
#include "focusmark.h"
#include "fonts.h"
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
#include <QKeyEvent>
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

// Qt's push button moves the focus on an arrow; here only Tab walks the
// stops, as on the page, so the button takes the arrows and does nothing.
bool isArrow(const KeyPress &press)
{
    int dx = 0;
    int dy = 0;
    return keyboardwalk::arrowStep(press, dx, dy);
}

KeyPress keyPress(const QKeyEvent &key)
{
    // The keypad's own flag is no modifier a user holds.
    const Qt::KeyboardModifiers held = key.modifiers() & ~Qt::KeypadModifier;
    return {formKey(key.key()), (held & Qt::ShiftModifier) != 0, (held & ~Qt::ShiftModifier) != 0, key.isAutoRepeat()};
}

} // namespace

Form1::Form1(std::unique_ptr<PageOpener> opener, QWidget *parent)
    : QWidget(parent), m_opener(std::move(opener)), m_windowSystem(windowSystemOf(QGuiApplication::platformName())),
      m_maximise(m_windowSystem == WindowSystem::Wayland)
{
    setUpWindow();
    createPictures();
    createButtonAndLabels();
    m_form = std::make_unique<Form>(*m_pic1, *m_pic2, static_cast<FormView &>(*this));
    createFocus();
    createConnections();
    watchExposes();
    m_form->Form_Load();
}

void Form1::setUpWindow()
{
    // A frame with title bar, window menu, minimise and close; maximise is
    // left out, so the window manager offers neither its button nor its item.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowTitle(restingCaption());
    setWindowIcon(programIcon());
    setFont(windowFace(formlayout::WindowFontPixels, QFont::Bold));
    setMouseTracking(true);
    resize(ClientWidth, ClientHeight);
}

void Form1::createPictures()
{
    auto *Pic1 = m_pic1
        = new ScreenPictureArea(QSize(formlayout::Pic1Inner, formlayout::Pic1Inner), toQColor(formlayout::Pic1Back),
                                toQColor(formlayout::Pic1Fore), catalogueImage(), this);
    Pic1->setObjectName(QStringLiteral("Pic1"));
    Pic1->move(formlayout::Pic1.Left, formlayout::Pic1.Top);
    Pic1->setAccessibleDescription(QString::fromUtf8(formtexts::Pic1Description));

    auto *Pic2 = m_pic2
        = new ScreenPictureArea(QSize(formlayout::Pic2Inner, formlayout::Pic2Inner), toQColor(formlayout::Pic2Back),
                                toQColor(formlayout::Pic2Back), QImage(), this);
    Pic2->setObjectName(QStringLiteral("Pic2"));
    Pic2->move(formlayout::Pic2.Left, formlayout::Pic2.Top);
}

void Form1::createButtonAndLabels()
{
    const QFont windowFont = font();
    const QFont lblsitoFont = windowFace(formlayout::LblsitoFontPixels, QFont::Normal);

    auto *CmdJulia = m_cmdJulia
        = new FaceButton(QString::fromUtf8(formtexts::CmdJuliaCaption), toQColor(formlayout::CmdJuliaFace),
                         windowFace(formlayout::CmdJuliaFontPixels, QFont::Bold), this);
    CmdJulia->setObjectName(QStringLiteral("CmdJulia"));
    CmdJulia->setGeometry(toQRect(formlayout::CmdJulia));

    auto *LblCxCy = m_lblCxCy = new TextLabel(QString(), windowFont, toQColor(formlayout::LblCxCyColour),
                                              TextLabel::Fill::ButtonTextColour, this);
    LblCxCy->setObjectName(QStringLiteral("LblCxCy"));
    LblCxCy->setGeometry(toQRect(formlayout::LblCxCy));

    // The line lies beneath Label1, whose transparent background lets it show.
    auto *Line2 = new LineShape(toQColor(formlayout::Line2Colour), this);
    Line2->setObjectName(QStringLiteral("Line2"));
    Line2->setGeometry(toQRect(formlayout::Line2));

    auto *Label1 = new TextLabel(QString::fromUtf8(formtexts::Label1Caption), windowFont, std::nullopt,
                                 TextLabel::Fill::None, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(toQRect(formlayout::Label1));

    auto *Label2 = new TextLabel(QString::fromUtf8(formtexts::Label2Caption), lblsitoFont,
                                 toQColor(formlayout::LblsitoBlue), TextLabel::Fill::None, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(toQRect(formlayout::Label2));

    auto *lblsito = m_lblsito = new TextLabel(QString::fromLatin1(SiteAddress), lblsitoFont,
                                              toQColor(formlayout::LblsitoBlue), TextLabel::Fill::None, this);
    lblsito->setObjectName(QStringLiteral("lblsito"));
    lblsito->setGeometry(toQRect(formlayout::lblsito));
    lblsito->setMouseTracking(true);
    lblsito->setCursor(Qt::PointingHandCursor);
    lblsito->setFocusPolicy(Qt::TabFocus); // a stop for the keyboard, not taken by a click
}

void Form1::createFocus()
{
    // The first stop has the focus; no stop shows a mark until the form says so.
    stopWidget(tabcycle::TabOrder[0])->setFocus();
    // The button draws its own mark; the link's goes round it, on the bare window.
    m_focusMark = new FocusMark(this);
    m_focusMark->markStop(m_pic1, 0);
    m_focusMark->markStop(m_pic2, 0);
    m_focusMark->markStop(m_lblsito, formlayout::LblsitoFocusRing);
    // The keys of the catalogue, the button and the link go to the form first.
    for (QWidget *control :
         {static_cast<QWidget *>(m_pic1), static_cast<QWidget *>(m_cmdJulia), static_cast<QWidget *>(m_lblsito)})
        control->installEventFilter(this);
}

void Form1::createConnections()
{
    Form &form = *m_form;
    connect(m_pic1, &ScreenPictureArea::mouseDown, this,
            [&form](short b, float x, float y) { form.pic1_MouseDown(b, x, y); });
    connect(m_pic1, &ScreenPictureArea::mouseMove, this,
            [&form](short b, float x, float y) { form.pic1_MouseMove(b, x, y); });
    connect(m_pic1, &ScreenPictureArea::mouseUp, this,
            [&form](short b, float x, float y) { form.pic1_MouseUp(b, x, y); });
    connect(m_cmdJulia, &QPushButton::clicked, this, [&form] { form.CmdJulia_Click(); });
    connect(m_lblsito, &TextLabel::mouseMoved, this, [&form] { form.lblsito_MouseMove(); });
    connect(m_lblsito, &TextLabel::clicked, this, [&form] { form.lblsito_Click(); });
    connect(m_lblsito, &TextLabel::doubleClicked, this, [&form] { form.lblsito_DblClick(); });
}

void Form1::watchExposes()
{
    // Whatever of the picture areas the window system shows afresh loses its
    // drawing; Qt would otherwise bring it back from its backing store.
    create();
    windowHandle()->installEventFilter(this);
#ifdef JULIA_CATALOGUE_X11_WINDOW_WATCH
    new X11WindowWatch(*this); // a window destroyed by another X client ends the program
#endif
}

QWidget *Form1::stopWidget(tabcycle::Stop stop) const
{
    switch (stop) {
    case tabcycle::Stop::Pic1:
        return m_pic1;
    case tabcycle::Stop::Pic2:
        return m_pic2;
    case tabcycle::Stop::CmdJulia:
        return m_cmdJulia;
    case tabcycle::Stop::lblsito:
        return m_lblsito;
    }
    return nullptr;
}

bool Form1::focusNextPrevChild(bool next)
{
    // Tab and Shift+Tab walk the form's cycle, whole: Qt's own focus chain
    // is not used.
    tabcycle::Stop from = tabcycle::TabOrder[0];
    for (const tabcycle::Stop stop : tabcycle::TabOrder)
        if (stopWidget(stop) == focusWidget())
            from = stop;
    stopWidget(m_form->tab(from, !next))->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

Form1::~Form1() = default;

void Form1::setCaption(const std::string &text)
{
    setWindowTitle(QString::fromStdString(text));
}

void Form1::setParameterText(const std::string &text)
{
    m_lblCxCy->setText(QString::fromStdString(text));
}

void Form1::setLblsitoLook(Colour textColour, bool bold)
{
    m_lblsito->setTextColour(toQColor(textColour));
    QFont f = m_lblsito->font();
    f.setBold(bold);
    m_lblsito->setFont(f);
}

void Form1::openPage(const std::string &address)
{
    m_opener->open(QString::fromStdString(address), QCoreApplication::applicationDirPath());
}

void Form1::showFocusMarks()
{
    m_focusMark->showMarks();
    m_cmdJulia->showFocus();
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
    m_form->Form_MouseMove();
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

bool Form1::keyDown(QObject *control, const QKeyEvent &key)
{
    const KeyPress press = keyPress(key);
    if (control == m_pic1)
        return m_form->pic1_KeyDown(press);
    if (control == m_cmdJulia)
        return m_form->CmdJulia_KeyDown(press) || isArrow(press);
    if (control == m_lblsito)
        return m_form->lblsito_KeyDown(press);
    return false;
}

bool Form1::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && watched != windowHandle())
        return keyDown(watched, static_cast<const QKeyEvent &>(*event));
    if (watched == windowHandle() && event->type() == QEvent::WindowStateChange && event->spontaneous())
        m_maximise.reported(windowHandle()->windowStates().testFlag(Qt::WindowMaximized));
    if (watched == windowHandle() && event->type() == QEvent::Expose) {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
        const QRegion exposed = static_cast<QExposeEvent *>(event)->region();
#pragma GCC diagnostic pop
        const QRegion lost = drawingLostOnExpose(m_windowSystem, exposed);
        for (ScreenPictureArea *area : {m_pic1, m_pic2})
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
