#pragma once

#include "virtualdisplay.h"
#include "xsession.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

namespace juliacatalogue::winetest {

// How long a wait for an event (a window, a caption, a paint, a file) may
// take before the event counts as never coming: far more than a loaded
// machine needs, so that a wait ends by its event, not by its bound.
inline constexpr int EventWaitMs = 60'000;

// From here on an X error for a window or drawable that went away (Wine
// makes and destroys windows of its own as it goes), or for the picture of
// a window not shown at that moment, is an answer, the call failing, not
// the driver's end; any other X error still ends it.
void answerGoneWindows();

// An Xvfb server of its own and one Wine session on it: a prefix in the
// build folder, made once, headless; its server and services started on
// this display, apart from the test's own output, and ended with it.
class WineSession {
public:
    WineSession(); // throws std::runtime_error
    ~WineSession();
    WineSession(const WineSession &) = delete;
    WineSession &operator=(const WineSession &) = delete;

    const std::string &displayName() const { return m_display->name(); }
    xsession::XSession &x() { return *m_x; }

    // The session's folder: its prefix, its home, its logs, and room for a
    // test's files.
    QString folder() const;

    // Where the stand-in page opener writes each request, one argument a line.
    QString openedFile() const;

    // Where julia-catalogue-winctl record-captions writes down each caption
    // and Pic2 with it (tests/win32/captionhook.cpp).
    QString captionRecord() const;

    // A window manager (openbox) on the session's display, until the
    // process returned ends.
    std::unique_ptr<QProcess> startWindowManager() const;

    // The screen's scale for programs started from now on: 96, 144 or 192 dpi.
    void setLogPixels(int dpi);

    // A Windows program in the session, started; its output goes to a file.
    std::unique_ptr<QProcess> start(const QString &program, const QStringList &arguments = {}) const;
    // A Windows program run to its end; its standard output.
    QString run(const QString &program, const QStringList &arguments = {}) const;

private:
    QProcessEnvironment environment() const;
    int wineScript(const QStringList &arguments) const;

    std::unique_ptr<xsession::VirtualDisplay> m_display;
    std::unique_ptr<xsession::XSession> m_x;
};

} // namespace juliacatalogue::winetest
