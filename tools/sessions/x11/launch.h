#pragma once

#include "virtualdisplay.h"
#include "xsession.h"

#include <QPoint>
#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

namespace juliacatalogue::xsession {

struct LaunchOptions {
    QString program;
    // A command to run the program under, such as valgrind and its options.
    QStringList wrapper;
    // The program's own arguments, after the wrapper's.
    QStringList arguments;
    // The X display to show the program on; empty: a virtual display of its
    // own, `screen` pixels large.
    QString display;
    QSize screen{1024, 768};
    // false: the environment names no display (no DISPLAY), so that only the
    // arguments can, with Qt's -display option; the window is still looked
    // for on `display`, which must then be given.
    bool displayVariable = true;
    // The device-pixel ratio: each logical pixel a scale x scale block.
    int scale = 1;
    // The program's private runtime folder; empty: a temporary one.
    QString runtimeFolder;
    // Further environment variables, over the ones it inherits.
    std::vector<std::pair<QString, QString>> environment;
    QProcess::ProcessChannelMode channels = QProcess::ForwardedChannels;
    // How long the window may take to appear and paint itself.
    std::chrono::milliseconds startTimeout = std::chrono::seconds(20);
};

// The program on an X server on the xcb platform, nothing sending it to
// another display or scaling it otherwise. The constructor returns once its
// window is on the screen and has painted itself; the destructor ends the
// program if it still runs.
class LaunchedProgram {
public:
    explicit LaunchedProgram(const LaunchOptions &options); // throws std::runtime_error
    ~LaunchedProgram();
    LaunchedProgram(const LaunchedProgram &) = delete;
    LaunchedProgram &operator=(const LaunchedProgram &) = delete;

    XSession &session() { return *m_session; }
    XSession::WindowId window() const { return m_window; }
    QProcess &process() { return m_process; }
    const QString &displayName() const { return m_displayName; }
    int scale() const { return m_scale; }

    // The root position of a logical client point: the middle of its block.
    QPoint root(QPoint client);
    QImage grab() { return m_session->grab(m_window); }
    QString title() { return m_session->title(m_window); }

    // Asks the program to end, and ends it if it does not within `grace`.
    void end(std::chrono::milliseconds grace = std::chrono::seconds(5));

private:
    std::unique_ptr<VirtualDisplay> m_virtualDisplay;
    std::unique_ptr<QTemporaryDir> m_temporaryRuntime;
    QString m_displayName;
    int m_scale;
    QProcess m_process;
    std::unique_ptr<XSession> m_session;
    XSession::WindowId m_window = 0;
};

} // namespace juliacatalogue::xsession
