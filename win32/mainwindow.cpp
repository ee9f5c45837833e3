#include "mainwindow.h"

#include "accessiblecontrol.h"
#include "catalogue.h"
#include "formtexts.h"
#include "widetext.h"

#include <shellapi.h>

#include <iterator>
#include <stdexcept>

namespace juliacatalogue {

namespace {

constexpr wchar_t FormClass[] = L"JuliaCatalogueForm1";
constexpr wchar_t ControlClass[] = L"JuliaCatalogueControl";
constexpr int IconId = 1; // the program's icon in its resources
// The window: resizable, with title bar, window menu, minimise and close;
// no maximise button, and so no enabled maximise item either.
constexpr DWORD FormStyle = (WS_OVERLAPPEDWINDOW & ~WS_MAXIMIZEBOX) | WS_CLIPCHILDREN;
// Posted to itself: a maximised state, set by whoever, is taken back once
// the message that brought it has been handled.
constexpr UINT RefuseMaximisedMessage = WM_APP + 1;

// What a screen reader is told each control is.
LONG roleOf(int id)
{
    switch (id) {
    case Pic1Id:
    case Pic2Id:
        return ROLE_SYSTEM_GRAPHIC;
    case CmdJuliaId:
        return ROLE_SYSTEM_PUSHBUTTON;
    case lblsitoId:
        return ROLE_SYSTEM_LINK;
    default:
        return ROLE_SYSTEM_STATICTEXT; // LblCxCy, Label1, Label2
    }
}

// The folder the shell is to work in, as the shell's 8-bit call takes it:
// the folder's short name, which is short and in the ANSI code page however
// deep the folder lies and whatever letters its name has; the long name
// where the volume keeps no short names.
std::string shellFolder(const std::wstring &folder)
{
    std::wstring shortName(MAX_PATH, L'\0');
    DWORD length = GetShortPathNameW(folder.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
    if (length >= shortName.size()) {
        shortName.resize(length);
        length = GetShortPathNameW(folder.c_str(), shortName.data(), static_cast<DWORD>(shortName.size()));
    }
    if (length == 0 || length >= shortName.size())
        return toAnsi(folder);
    shortName.resize(length);
    return toAnsi(shortName);
}

} // namespace

MainWindow::MainWindow(HINSTANCE instance)
    : m_pic1(formlayout::Pic1Inner, formlayout::Pic1Inner, formlayout::Pic1Back, formlayout::Pic1Fore,
             BuildCataloguePicture()),
      m_pic2(formlayout::Pic2Inner, formlayout::Pic2Inner, formlayout::Pic2Back, formlayout::Pic2Back),
      m_form(m_pic1, m_pic2, *this)
{
    create(instance);
    m_form.Form_Load();
}

MainWindow::~MainWindow()
{
    if (m_window && !m_closed)
        DestroyWindow(m_window);
}

void MainWindow::create(HINSTANCE instance)
{
    WNDCLASSEXW form{};
    form.cbSize = sizeof(form);
    form.lpfnWndProc = &MainWindow::windowProcedure;
    form.hInstance = instance;
    form.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IconId));
    form.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(IconId), IMAGE_ICON,
                                                 GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    form.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    form.lpszClassName = FormClass;
    WNDCLASSEXW control = form;
    control.style = CS_DBLCLKS; // the link tells a double click from a click
    control.lpfnWndProc = &MainWindow::controlProcedure;
    control.hIcon = nullptr;
    control.hIconSm = nullptr;
    control.lpszClassName = ControlClass;
    if (!RegisterClassExW(&form) || !RegisterClassExW(&control))
        throw std::runtime_error("the window classes cannot be registered");

    // The size of the frame round a 572 x 334 client area at the system's
    // dpi; the place is the system's.
    const int dpi = static_cast<int>(GetDpiForSystem());
    RECT frame{0, 0, MulDiv(formlayout::ClientWidth, dpi, 96), MulDiv(formlayout::ClientHeight, dpi, 96)};
    AdjustWindowRectExForDpi(&frame, FormStyle, FALSE, 0, static_cast<UINT>(dpi));
    // cppcheck-suppress ignoredReturnValue ; the window procedure keeps the handle in m_window
    CreateWindowExW(0, FormClass, widen(formtexts::restingCaption()).c_str(), FormStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance, this);
    if (!m_window)
        throw std::runtime_error("the window cannot be created");
    m_painter = std::make_unique<WindowPainter>(m_window);
    m_input = std::make_unique<WindowInput>(m_window, m_form, m_pic1, m_pic2);

    const auto child = [&](const wchar_t *windowClass, int id, const std::wstring &text, DWORD style) {
        return CreateWindowExW(0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 1,
                               1, m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    };
    child(ControlClass, Pic1Id, widen(formtexts::Pic1Description), 0);
    child(ControlClass, Pic2Id, widen(formtexts::Pic2Name), 0);
    HWND button = child(L"BUTTON", CmdJuliaId, widen(formtexts::CmdJuliaCaption), BS_OWNERDRAW);
    // The system's button under a procedure of ours, which answers a screen
    // reader's question for the button's object.
    m_buttonProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MainWindow::buttonProcedure)));
    child(ControlClass, LblCxCyId, L"", 0);
    child(ControlClass, Label1Id, widen(formtexts::Label1Caption), 0);
    child(ControlClass, Label2Id, widen(formtexts::Label2Caption), 0);
    child(ControlClass, lblsitoId, widen(SiteAddress), 0);

    const int windowDpi = static_cast<int>(GetDpiForWindow(m_window));
    layOut(windowDpi);
    if (windowDpi != dpi) {
        frame = {0, 0, m_painter->scaled(formlayout::ClientWidth), m_painter->scaled(formlayout::ClientHeight)};
        AdjustWindowRectExForDpi(&frame, FormStyle, FALSE, 0, static_cast<UINT>(windowDpi));
        SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MainWindow::show(int showCommand)
{
    // Neither minimised nor maximised at start.
    ShowWindow(m_window,
               showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE || showCommand == SW_SHOWMINNOACTIVE
                       || showCommand == SW_SHOWMAXIMIZED
                   ? SW_SHOWNORMAL
                   : showCommand);
    // The first stop; no focus mark until the keyboard moves the focus.
    m_input->focusStop(tabcycle::TabOrder[0]);
    UpdateWindow(m_window);
}

void MainWindow::layOut(int dpi)
{
    m_painter->setDpi(dpi);
    const std::pair<int, formlayout::Rect> places[]
        = {{Pic1Id, formlayout::Pic1},       {Pic2Id, formlayout::Pic2},     {CmdJuliaId, formlayout::CmdJulia},
           {LblCxCyId, formlayout::LblCxCy}, {Label1Id, formlayout::Label1}, {Label2Id, formlayout::Label2},
           {lblsitoId, formlayout::lblsito}};
    for (const auto &[id, place] : places) {
        const RECT r = m_painter->scaledRect(place);
        SetWindowPos(control(id), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_pic1.attach(control(Pic1Id), dpi);
    m_pic2.attach(control(Pic2Id), dpi);
    SendMessageW(control(CmdJuliaId), WM_SETFONT, reinterpret_cast<WPARAM>(m_painter->buttonFace()), FALSE);
    InvalidateRect(m_window, nullptr, TRUE);
}

void MainWindow::refuseMaximised()
{
    if (IsZoomed(m_window)) {
        ShowWindow(m_window, SW_RESTORE);
        return;
    }
    // Maximised by the window manager alone: the window system's own state
    // says so, the window's does not. The frame asked for again (with the
    // window's state, which is not maximised) tells it so.
    SetWindowPos(m_window, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

LRESULT CALLBACK MainWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *self = static_cast<MainWindow *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto *self = reinterpret_cast<MainWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self || !self->m_painter)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT CALLBACK MainWindow::controlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<MainWindow *>(GetWindowLongPtrW(GetParent(window), GWLP_USERDATA));
    if (!self || !self->m_painter)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handleControl(window, GetDlgCtrlID(window), message, wParam, lParam);
}

LRESULT CALLBACK MainWindow::buttonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<MainWindow *>(GetWindowLongPtrW(GetParent(window), GWLP_USERDATA));
    if (message == WM_GETOBJECT)
        if (const LRESULT object = AccessibleControl::answer(window, roleOf(CmdJuliaId), wParam, lParam))
            return object;
    return CallWindowProcW(self->m_buttonProcedure, window, message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT:
        return onPaint();
    case WM_MOUSEMOVE:
        m_form.Form_MouseMove();
        return 0;
    case WM_COMMAND:
        if (onCommand(wParam))
            return 0;
        break;
    case WM_DRAWITEM:
        if (onDrawItem(wParam, lParam))
            return TRUE;
        break;
    case WM_SYSCOMMAND:
    case WM_SIZE:
        if (onMaximiseAsked(message, wParam))
            return 0;
        break;
    case RefuseMaximisedMessage:
        refuseMaximised();
        return 0;
    case WM_ACTIVATE:
        if (onActivate(wParam))
            return 0;
        break;
    case WM_SETFOCUS:
        giveFocusBack();
        return 0;
    case WM_CHANGEUISTATE:
    case WM_UPDATEUISTATE:
        onUiState(wParam);
        break;
    case WM_DPICHANGED:
        return onDpiChanged(wParam, lParam);
    case WM_CLOSE:
        return onClose();
    case WM_DESTROY:
        m_window = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

LRESULT MainWindow::onPaint()
{
    // Whatever size the window has, all that no control covers is bare.
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_window, &paint);
    m_painter->paintBare(dc, paint.rcPaint, linkMarked());
    EndPaint(m_window, &paint);
    return 0;
}

bool MainWindow::onCommand(WPARAM wParam)
{
    if (LOWORD(wParam) != CmdJuliaId || (HIWORD(wParam) != BN_CLICKED && HIWORD(wParam) != BN_DOUBLECLICKED))
        return false;
    // A quick second click on the button is a click too.
    m_form.CmdJulia_Click();
    m_input->showDrawing();
    return true;
}

bool MainWindow::onDrawItem(WPARAM wParam, LPARAM lParam)
{
    if (wParam != CmdJuliaId)
        return false;
    const auto &item = *reinterpret_cast<const DRAWITEMSTRUCT *>(lParam);
    m_painter->paintButton(item, (item.itemState & ODS_FOCUS) && focusMarks());
    return true;
}

bool MainWindow::onMaximiseAsked(UINT message, WPARAM wParam)
{
    // No maximising, whoever asks: a request is refused before it is carried
    // out; a window maximised anyway is restored once the message is done.
    if (message == WM_SYSCOMMAND && (wParam & 0xFFF0) == SC_MAXIMIZE) {
        PostMessageW(m_window, RefuseMaximisedMessage, 0, 0);
        return true;
    }
    if (message == WM_SIZE && wParam == SIZE_MAXIMIZED)
        PostMessageW(m_window, RefuseMaximisedMessage, 0, 0);
    return false;
}

bool MainWindow::onActivate(WPARAM wParam)
{
    // The stop that had the focus when the window was left gets it back.
    if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(m_window, focus))
            m_lastFocus = focus;
        return false;
    }
    giveFocusBack();
    return true;
}

void MainWindow::giveFocusBack()
{
    SetFocus(m_lastFocus ? m_lastFocus : m_input->stopWindow(tabcycle::TabOrder[0]));
}

void MainWindow::onUiState(WPARAM wParam)
{
    // Alt and the keyboard's own walk ask for the focus marks.
    if (LOWORD(wParam) == UIS_CLEAR && (HIWORD(wParam) & UISF_HIDEFOCUS))
        m_form.keyboardMovedFocus();
}

LRESULT MainWindow::onDpiChanged(WPARAM wParam, LPARAM lParam)
{
    layOut(HIWORD(wParam));
    const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
    SetWindowPos(m_window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                 suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT MainWindow::onClose()
{
    // Closing ends the program, whose end takes the window with it. Taking
    // the window down first would hide it, and Wine's X11 driver then waits
    // up to 2 s for a window manager to answer, with none.
    PostQuitMessage(0);
    m_closed = true;
    return 0;
}

LRESULT MainWindow::handleControl(HWND window, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool picture = id == Pic1Id || id == Pic2Id;
    DibPictureArea &area = id == Pic1Id ? m_pic1 : m_pic2;
    if (m_input->mouse(window, id, message, wParam, lParam))
        return message == WM_XBUTTONDOWN || message == WM_XBUTTONUP || message == WM_XBUTTONDBLCLK ? TRUE : 0;
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (picture)
            area.paint(dc, paint.rcPaint, focusMarks() && GetFocus() == window);
        else
            m_painter->paintLabel(window, id, dc, linkMarked());
        EndPaint(window, &paint);
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (picture) {
            HDC dc = GetDC(window);
            area.paintBorder(dc, focusMarks() && message == WM_SETFOCUS);
            ReleaseDC(window, dc);
        } else if (id == lblsitoId) {
            RECT ring = m_painter->linkRing();
            InflateRect(&ring, 1, 1);
            InvalidateRect(m_window, &ring, FALSE);
        }
        return 0;
    case WM_SETCURSOR:
        if (id == lblsitoId) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    case WM_GETOBJECT:
        if (const LRESULT object = AccessibleControl::answer(window, roleOf(id), wParam, lParam))
            return object;
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void MainWindow::showFocusMarks()
{
    HWND focus = GetFocus();
    if (focus == control(Pic1Id) || focus == control(Pic2Id)) {
        HDC dc = GetDC(focus);
        (focus == control(Pic1Id) ? m_pic1 : m_pic2).paintBorder(dc, true);
        ReleaseDC(focus, dc);
    } else if (focus == control(lblsitoId)) {
        SendMessageW(focus, WM_SETFOCUS, 0, 0);
    } else if (focus) {
        InvalidateRect(focus, nullptr, FALSE);
    }
}

bool MainWindow::takeKey(const MSG &message)
{
    return m_window && m_input->key(message);
}

void MainWindow::setCaption(const std::string &text)
{
    SetWindowTextW(m_window, widen(text).c_str());
    // Wine hands a new caption to the X server only while messages are
    // looked at; this looks without taking any, so that the caption shows
    // while a drawing holds the thread.
    MSG message;
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
}

void MainWindow::setParameterText(const std::string &text)
{
    HWND label = control(LblCxCyId);
    SetWindowTextW(label, widen(text).c_str());
    InvalidateRect(label, nullptr, FALSE);
}

void MainWindow::setLblsitoLook(Colour textColour, bool bold)
{
    if (m_painter->setLinkLook(textColour, bold)) // the same look again: nothing to paint
        InvalidateRect(control(lblsitoId), nullptr, FALSE);
}

void MainWindow::openPage(const std::string &address)
{
    // The shell's 8-bit call, its texts in the system's ANSI code page; the
    // outcome is not looked at.
    const std::string file = toAnsi(widen(address));
    const std::string folder = shellFolder(programFolderW());
    ShellExecuteA(m_window, "Open", file.c_str(), "", folder.c_str(), SW_SHOWNORMAL);
}

std::string MainWindow::decimalSeparator()
{
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, static_cast<int>(std::size(separator)))
        <= 1)
        return ".";
    return narrow(separator);
}

} // namespace juliacatalogue
