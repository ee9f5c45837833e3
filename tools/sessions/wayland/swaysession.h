#pragma once

#include <QImage>
#include <QPointF>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>

namespace juliacatalogue::wlsession {

class HeadlessSway;

// A window as sway reports it.
struct SwayWindow {
    qint64 pid = 0;
    QString title;
    QRect rect; // logical layout coordinates of the client area (no borders)
    bool focused = false;
    bool visible = false;
};

// Drives the programs on one headless sway as a person would: finds their
// windows, moves and presses a virtual pointer, types keys, asks sway to
// focus, move, resize, hide or close a window, and reads back the pixels the
// compositor shows (grim) and the titles it reports (swaymsg).
class SwaySession {
public:
    // `inputClient`: our virtual pointer and keyboard program. Throws
    // std::runtime_error when it cannot create its devices.
    SwaySession(const HeadlessSway &sway, const QString &inputClient);
    ~SwaySession();
    SwaySession(const SwaySession &) = delete;
    SwaySession &operator=(const SwaySession &) = delete;

    std::optional<SwayWindow> window(qint64 pid);
    std::optional<SwayWindow> waitForWindow(qint64 pid, std::chrono::milliseconds timeout);

    // A sway command such as "[pid=42] focus"; says whether sway carried it out.
    bool command(const QString &text);

    // What the compositor shows of a logical rectangle: at scale s, each
    // logical pixel is an s x s block.
    QImage grab(const QRect &logical);

    // The pointer, in logical layout coordinates; each call returns once
    // sway has handled it.
    void moveTo(QPointF logical);
    void press(int button = 1); // 1 left, 2 middle, 3 right
    void release(int button = 1);
    void click(QPointF logical, int button = 1);
    // The layout's logical size after a change of the output's scale.
    void setLayoutSize(QSize logical);

    // A named key pressed and released (xkb names: "Tab", "space", "Return").
    void pressKey(const QString &name) { pressKeys({name}); }
    // Named keys, each pressed and released in turn, on the session's own
    // keyboard; throws std::invalid_argument for a name it does not know.
    void pressKeys(const QStringList &names);

private:
    QByteArray run(const QString &program, const QStringList &arguments, bool *ok = nullptr);
    void input(const QByteArray &line);

    QProcessEnvironment m_environment;
    QString m_ipcSocket;
    std::unique_ptr<QProcess> m_input;
};

// Every title change sway reports, as it happens, for one program's windows.
class TitleWatch {
public:
    TitleWatch(const HeadlessSway &sway, qint64 pid);
    ~TitleWatch();
    TitleWatch(const TitleWatch &) = delete;
    TitleWatch &operator=(const TitleWatch &) = delete;

    // The titles reported so far, in their order.
    QStringList titles();

private:
    qint64 m_pid;
    std::unique_ptr<QProcess> m_monitor;
    QByteArray m_pending;
    QStringList m_titles;
};

} // namespace juliacatalogue::wlsession
