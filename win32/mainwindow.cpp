#include "mainwindow.h"

#include "catalogue.h"
#include "formtexts.h"
#include "linebreaking.h"
#include "widetext.h"

#include <shellapi.h>
#include <windowsx.h>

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

COLORREF colorRef(Colour c)
{
    return RGB(c.red(), c.green(), c.blue());
}

void fill(HDC dc, const RECT &r, COLORREF colour)
{
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &r, nullptr, 0, nullptr);
}

std::wstring windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The mouse buttons held, as the form counts them: 1 left, 2 right, 4 middle.
short heldButtons(WPARAM wParam)
{
    short held = 0;
    if (wParam & MK_LBUTTON)
        held |= 1;
    if (wParam & MK_RBUTTON)
        held |= 2;
    if (wParam & MK_MBUTTON)
        held |= 4;
    return held;
}

short buttonOf(UINT message)
{
    switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        return 2;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        return 4;
    default:
        return 1;
    }
}

bool held(int virtualKey)
{
    return GetKeyState(virtualKey) < 0;
}

} // namespace

MainWindow::MainWindow(HINSTANCE instance)
    : m_pic1(CatalogueSize, CatalogueSize, formlayout::Pic1Back, formlayout::Pic1Fore, BuildCataloguePicture()),
      m_pic2(formlayout::Pic2Inner, formlayout::Pic2Inner, formlayout::Pic2Back, formlayout::Pic2Back),
      m_form(m_pic1, m_pic2, *this)
{
    create(instance);
    m_form.Form_Load();
}

MainWindow::~MainWindow()
{
    if (m_window)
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
    CreateWindowExW(0, FormClass, widen(formtexts::restingCaption()).c_str(), FormStyle, CW_USEDEFAULT,
                    CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr, instance,
                    this);
    if (!m_window)
        throw std::runtime_error("the window cannot be created");

    const auto child = [&](const wchar_t *windowClass, int id, const std::wstring &text, DWORD style) {
        CreateWindowExW(0, windowClass, text.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, 0, 0, 1, 1,
                        m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
    };
    child(ControlClass, Pic1Id, widen(formtexts::CatalogueKeys), 0);
    child(ControlClass, Pic2Id, L"", 0);
    child(L"BUTTON", CmdJuliaId, widen(formtexts::ButtonCaption), BS_OWNERDRAW);
    child(ControlClass, LblCxCyId, L"", 0);
    child(ControlClass, Label1Id, widen(formtexts::Explanation), 0);
    child(ControlClass, Label2Id, widen(formtexts::SiteLabel), 0);
    child(ControlClass, lblsitoId, widen(SiteAddress), 0);

    const int windowDpi = static_cast<int>(GetDpiForWindow(m_window));
    layOut(windowDpi);
    if (windowDpi != dpi) {
        frame = {0, 0, scaled(formlayout::ClientWidth), scaled(formlayout::ClientHeight)};
        AdjustWindowRectExForDpi(&frame, FormStyle, FALSE, 0, static_cast<UINT>(windowDpi));
        SetWindowPos(m_window, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void MainWindow::show(int showCommand)
{
    // Neither minimised nor maximised at start.
    ShowWindow(m_window, showCommand == SW_SHOWMINIMIZED || showCommand == SW_MINIMIZE
                                 || showCommand == SW_SHOWMINNOACTIVE || showCommand == SW_SHOWMAXIMIZED
                             ? SW_SHOWNORMAL
                             : showCommand);
    // The first stop; no focus mark until the keyboard moves the focus.
    focusStop(formlayout::TabOrder[0]);
    UpdateWindow(m_window);
}

RECT MainWindow::scaledRect(const formlayout::Rect &r) const
{
    return {scaled(r.Left), scaled(r.Top), scaled(r.Left + r.Width), scaled(r.Top + r.Height)};
}

void MainWindow::layOut(int dpi)
{
    m_dpi = dpi;
    m_faces = std::make_unique<Faces>(dpi);
    const std::pair<int, formlayout::Rect> places[] = {
        {Pic1Id, formlayout::Pic1},       {Pic2Id, formlayout::Pic2},     {CmdJuliaId, formlayout::CmdJulia},
        {LblCxCyId, formlayout::LblCxCy}, {Label1Id, formlayout::Label1}, {Label2Id, formlayout::Label2},
        {lblsitoId, formlayout::lblsito}};
    for (const auto &[id, place] : places) {
        const RECT r = scaledRect(place);
        SetWindowPos(control(id), nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
    m_pic1.attach(control(Pic1Id), dpi);
    m_pic2.attach(control(Pic2Id), dpi);
    SendMessageW(control(CmdJuliaId), WM_SETFONT, reinterpret_cast<WPARAM>(m_faces->button()), FALSE);
    InvalidateRect(m_window, nullptr, TRUE);
}

LRESULT CALLBACK MainWindow::windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto *self = static_cast<MainWindow *>(reinterpret_cast<CREATESTRUCTW *>(lParam)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto *self = reinterpret_cast<MainWindow *>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handle(message, wParam, lParam);
}

LRESULT CALLBACK MainWindow::controlProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto *self = reinterpret_cast<MainWindow *>(GetWindowLongPtrW(GetParent(window), GWLP_USERDATA));
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    return self->handleControl(window, GetDlgCtrlID(window), message, wParam, lParam);
}

LRESULT MainWindow::handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(m_window, &paint);
        paintBare(dc, paint.rcPaint);
        EndPaint(m_window, &paint);
        return 0;
    }
    case WM_MOUSEMOVE:
        m_form.Form_MouseMove();
        return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == CmdJuliaId && (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == BN_DOUBLECLICKED)) {
            // A quick second click on the button is a click too.
            m_form.CmdJulia_Click();
            showDrawing();
            return 0;
        }
        break;
    case WM_DRAWITEM:
        if (wParam == CmdJuliaId) {
            paintButton(*reinterpret_cast<const DRAWITEMSTRUCT *>(lParam));
            return TRUE;
        }
        break;
    case WM_SYSCOMMAND:
        // No maximising, whoever asks.
        if ((wParam & 0xFFF0) == SC_MAXIMIZE)
            return 0;
        break;
    case WM_ACTIVATE:
        // The stop that had the focus when the window was left gets it back.
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(m_window, focus))
                m_lastFocus = focus;
            break;
        }
        SetFocus(m_lastFocus ? m_lastFocus : stopWindow(formlayout::TabOrder[0]));
        return 0;
    case WM_SETFOCUS:
        SetFocus(m_lastFocus ? m_lastFocus : stopWindow(formlayout::TabOrder[0]));
        return 0;
    case WM_CHANGEUISTATE:
    case WM_UPDATEUISTATE:
        // Alt and the keyboard's own walk ask for the focus marks.
        if (LOWORD(wParam) == UIS_CLEAR && (HIWORD(wParam) & UISF_HIDEFOCUS))
            showFocusMarks();
        break;
    case WM_DPICHANGED: {
        layOut(HIWORD(wParam));
        const RECT *suggested = reinterpret_cast<const RECT *>(lParam);
        SetWindowPos(m_window, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_DESTROY:
        m_window = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

LRESULT MainWindow::handleControl(HWND window, int id, UINT message, WPARAM wParam, LPARAM lParam)
{
    const bool picture = id == Pic1Id || id == Pic2Id;
    DibPictureArea &area = id == Pic1Id ? m_pic1 : m_pic2;
    switch (message) {
    case WM_ERASEBKGND:
        return 1;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        if (picture)
            area.paint(dc, paint.rcPaint, focusMarks() && GetFocus() == window);
        else
            paintLabel(window, id, dc);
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
            RECT ring = scaledRect(formlayout::lblsito);
            InflateRect(&ring, scaled(2) + 1, scaled(2) + 1);
            InvalidateRect(m_window, &ring, FALSE);
        }
        return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        if (picture) {
            SetFocus(window);
            if (id == Pic1Id) {
                // A drag that leaves the picture still reports to it.
                SetCapture(window);
                m_form.pic1_MouseDown(buttonOf(message), area.pictureX(GET_X_LPARAM(lParam)),
                                      area.pictureY(GET_Y_LPARAM(lParam)));
                showDrawing();
            }
        } else if (id == lblsitoId && message == WM_LBUTTONDOWN) {
            m_linkPressed = true;
            SetCapture(window);
        } else if (id == lblsitoId && message == WM_LBUTTONDBLCLK) {
            m_linkPressed = false;
            m_form.lblsito_DblClick();
        }
        return 0;
    case WM_MOUSEMOVE:
        if (id == Pic1Id) {
            m_form.pic1_MouseMove(heldButtons(wParam), area.pictureX(GET_X_LPARAM(lParam)),
                                  area.pictureY(GET_Y_LPARAM(lParam)));
            showDrawing();
        } else if (id == lblsitoId) {
            m_form.lblsito_MouseMove();
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        if (id == Pic1Id) {
            if (heldButtons(wParam) == 0 && GetCapture() == window)
                ReleaseCapture();
            m_form.pic1_MouseUp(buttonOf(message), area.pictureX(GET_X_LPARAM(lParam)),
                                area.pictureY(GET_Y_LPARAM(lParam)));
            showDrawing();
        } else if (id == lblsitoId && message == WM_LBUTTONUP) {
            if (GetCapture() == window)
                ReleaseCapture();
            RECT inside;
            GetClientRect(window, &inside);
            const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            if (m_linkPressed && PtInRect(&inside, at)) {
                m_linkPressed = false;
                m_form.lblsito_Click();
            }
            m_linkPressed = false;
        }
        return 0;
    case WM_SETCURSOR:
        if (id == lblsitoId) {
            SetCursor(LoadCursorW(nullptr, IDC_HAND));
            return TRUE;
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void MainWindow::paintBare(HDC dc, const RECT &clip) const
{
    fill(dc, clip, colorRef(formlayout::WindowBackground));
    const RECT line = scaledRect(formlayout::Line2);
    RECT shown;
    if (IntersectRect(&shown, &line, &clip))
        fill(dc, shown, colorRef(formlayout::LineColour));
    if (focusMarks() && GetFocus() == control(lblsitoId)) {
        RECT ring = scaledRect(formlayout::lblsito);
        InflateRect(&ring, scaled(2), scaled(2));
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        DrawFocusRect(dc, &ring);
    }
}

void MainWindow::paintLabel(HWND label, int id, HDC dc) const
{
    RECT client;
    GetClientRect(label, &client);
    POINT origin{0, 0};
    MapWindowPoints(label, m_window, &origin, 1);

    // What lies beneath: the bare window, or the opaque fill.
    if (id == LblCxCyId) {
        fill(dc, client, GetSysColor(COLOR_BTNTEXT));
    } else {
        POINT previous;
        SetViewportOrgEx(dc, -origin.x, -origin.y, &previous);
        RECT underneath = client;
        OffsetRect(&underneath, origin.x, origin.y);
        paintBare(dc, underneath);
        SetViewportOrgEx(dc, previous.x, previous.y, nullptr);
    }

    HFONT font = m_faces->window();
    COLORREF colour = GetSysColor(COLOR_BTNTEXT);
    switch (id) {
    case LblCxCyId:
        colour = colorRef(formlayout::ParameterColour);
        break;
    case Label2Id:
        font = m_faces->link(false);
        colour = colorRef(formlayout::LinkBlue);
        break;
    case lblsitoId:
        font = m_faces->link(m_linkBold);
        colour = colorRef(m_linkColour);
        break;
    default:
        break;
    }
    HGDIOBJ previousFont = SelectObject(dc, font);
    SetTextColor(dc, colour);
    SetBkMode(dc, TRANSPARENT);
    TEXTMETRICW metrics;
    GetTextMetricsW(dc, &metrics);
    const int pitch = metrics.tmHeight; // ascent and descent: no leading between lines
    const auto measure = [dc](const std::string &line) {
        const std::wstring text = widen(line);
        SIZE size{0, 0};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
    const std::vector<std::string> lines = BreakLines(narrow(windowText(label)), client.right, measure);
    int top = 0;
    for (const std::string &line : lines) {
        const std::wstring text = widen(line);
        ExtTextOutW(dc, 0, top, ETO_CLIPPED, &client, text.c_str(), static_cast<UINT>(text.size()), nullptr);
        top += pitch;
    }
    SelectObject(dc, previousFont);
}

void MainWindow::paintButton(const DRAWITEMSTRUCT &item) const
{
    HDC dc = item.hDC;
    RECT face = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    fill(dc, face, colorRef(formlayout::ButtonFace));
    DrawEdge(dc, &face, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);

    // The caption centred on the face, broken into lines to fit.
    const std::wstring caption = windowText(item.hwndItem);
    HGDIOBJ previousFont = SelectObject(dc, m_faces->button());
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    SetBkMode(dc, TRANSPARENT);
    RECT text = face;
    InflateRect(&text, -scaled(2), -scaled(2));
    if (pressed)
        OffsetRect(&text, 1, 1);
    RECT measured = text;
    DrawTextW(dc, caption.c_str(), -1, &measured, DT_CENTER | DT_WORDBREAK | DT_CALCRECT);
    const int height = measured.bottom - measured.top;
    text.top += (text.bottom - text.top - height) / 2;
    DrawTextW(dc, caption.c_str(), -1, &text, DT_CENTER | DT_WORDBREAK);
    SelectObject(dc, previousFont);

    if ((item.itemState & ODS_FOCUS) && focusMarks()) {
        RECT mark = item.rcItem;
        InflateRect(&mark, -scaled(4), -scaled(4));
        SetTextColor(dc, RGB(0, 0, 0));
        SetBkColor(dc, RGB(255, 255, 255));
        DrawFocusRect(dc, &mark);
    }
}

void MainWindow::showDrawing()
{
    m_pic1.show();
    m_pic2.show();
}

void MainWindow::showFocusMarks()
{
    if (m_focusMarks)
        return;
    m_focusMarks = true;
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

HWND MainWindow::stopWindow(formlayout::Stop stop) const
{
    switch (stop) {
    case formlayout::Stop::Catalogue:
        return control(Pic1Id);
    case formlayout::Stop::JuliaPicture:
        return control(Pic2Id);
    case formlayout::Stop::Button:
        return control(CmdJuliaId);
    case formlayout::Stop::SiteLink:
        return control(lblsitoId);
    }
    return nullptr;
}

void MainWindow::focusStop(formlayout::Stop stop)
{
    SetFocus(stopWindow(stop));
}

bool MainWindow::takeKey(const MSG &message)
{
    if (message.message != WM_KEYDOWN || !m_window || (message.hwnd != m_window && !IsChild(m_window, message.hwnd)))
        return false;
    const bool otherModifier = held(VK_CONTROL) || held(VK_MENU) || held(VK_LWIN) || held(VK_RWIN);
    if (message.wParam == VK_TAB) {
        if (otherModifier)
            return false;
        // Tab walks the stops in order, Shift+Tab back.
        constexpr int count = static_cast<int>(std::size(formlayout::TabOrder));
        int at = 0;
        for (int i = 0; i < count; ++i)
            if (stopWindow(formlayout::TabOrder[i]) == GetFocus())
                at = i;
        const int next = (at + (held(VK_SHIFT) ? count - 1 : 1)) % count;
        focusStop(formlayout::TabOrder[next]);
        showFocusMarks();
        return true;
    }

    KeyPress key;
    switch (message.wParam) {
    case VK_LEFT:
        key.Key = FormKey::Left;
        break;
    case VK_RIGHT:
        key.Key = FormKey::Right;
        break;
    case VK_UP:
        key.Key = FormKey::Up;
        break;
    case VK_DOWN:
        key.Key = FormKey::Down;
        break;
    case VK_RETURN:
        key.Key = FormKey::Enter;
        break;
    case VK_SPACE:
        key.Key = FormKey::Space;
        break;
    default:
        return false;
    }
    key.Shift = held(VK_SHIFT);
    key.OtherModifier = otherModifier;
    key.AutoRepeat = (message.lParam & (1L << 30)) != 0;

    HWND focus = GetFocus();
    bool taken = false;
    if (focus == control(Pic1Id))
        taken = m_form.pic1_KeyDown(key);
    else if (focus == control(CmdJuliaId))
        taken = m_form.CmdJulia_KeyDown(key);
    else if (focus == control(lblsitoId))
        taken = m_form.lblsito_KeyDown(key);
    if (taken)
        showDrawing();
    return taken;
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

void MainWindow::setSiteLinkLook(Colour textColour, bool bold)
{
    if (textColour == m_linkColour && bold == m_linkBold)
        return; // the same look again: nothing to paint
    m_linkColour = textColour;
    m_linkBold = bold;
    InvalidateRect(control(lblsitoId), nullptr, FALSE);
}

void MainWindow::openPage(const std::string &address)
{
    // The shell's 8-bit call, its texts in the system's ANSI code page; the
    // outcome is not looked at.
    const std::string file = toAnsi(widen(address));
    const std::string folder = toAnsi(programFolderW());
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
