/*
 * Runs Windows programs through Wine on a virtual X display of its own, keeping logs, records and
 * Wine's home under one work folder. The constructor writes the page opener, clears old records,
 * opens the display and the X connection, and only then starts Wine, because the environment of
 * each launch names that display. Programs, the registry tool and the session's own start and stop
 * go through one script, called with the Wine path and the home folder first. The callers differ
 * in what they get back: an exit code, a running process or the printed output.
 */
#include "winesession.h"

#include <QDir>
#include <QFile>

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace juliacatalogue::winetest {

namespace {

// The session's folder: its prefix, its home, its logs. A test run of its
// own may name another, so that two sessions never share a prefix.
QString workFolder()
{
    // Unset and set but empty count the same: both fall back to the folder built in.
    const QString named = qEnvironmentVariable("JULIA_CATALOGUE_WINE_WORK");
    return named.isEmpty() ? QStringLiteral(JULIA_CATALOGUE_WINE_WORK) : named;
}

QString standInFolder()
{
    return workFolder() + QStringLiteral("/stand-in");
}

// The shell hands a web address to the host's xdg-open, found through PATH:
// this one writes down what it was asked, and in which folder it ran.
void writeStandInOpener()
{
    // Makes the work folder too, as the parent, so the logs and records written straight into it
    // later have a place.
    QDir().mkpath(standInFolder());
    QFile opener(standInFolder() + QStringLiteral("/xdg-open"));
    if (!opener.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("the stand-in page opener cannot be written");
    // The address is appended, one argument a line, and the folder is written after it and
    // replaces the last one. A reader that sees the address may still have to wait for the folder.
    opener.write("#!/bin/sh\nfor argument in \"$@\"; do printf '%s\\n' \"$argument\"; done >> "
                 "\"$JULIA_CATALOGUE_OPENED\"\npwd > \"$JULIA_CATALOGUE_OPENED.folder\"\n");
    opener.close();
    // Without the execute bit a search through PATH would pass over this file and go on to the
    // host's own opener.
    opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace

// Xlib keeps one error handler for the whole process, so this covers every connection in it.
// Returning lets the failed call report failure to its caller, where Xlib's default handler would
// end the process.
void answerGoneWindows()
{
    XSetErrorHandler([](Display *display, XErrorEvent *error) -> int {
        if (error->error_code == BadWindow || error->error_code == BadDrawable)
            return 0;
        // A window unmapped for a moment cannot be read: no picture yet,
        // and the caller looks again.
        if (error->error_code == BadMatch && error->request_code == X_GetImage)
            return 0;
        char text[256] = {};
        XGetErrorText(display, error->error_code, text, sizeof text);
        std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
        std::abort();
    });
}

WineSession::WineSession()
{
    writeStandInOpener();
    // The opener appends, so an address left from an earlier run would pass for a new request.
    QFile::remove(openedFile());
    QFile::remove(openedFile() + QStringLiteral(".folder"));
    m_display = std::make_unique<xsession::VirtualDisplay>(1600, 1000);
    m_x = std::make_unique<xsession::XSession>(QString::fromStdString(m_display->name()));
    if (wineScript({QStringLiteral("start")}) != 0)
        throw std::runtime_error("the Wine session does not start");
}

WineSession::~WineSession()
{
    // Runs before the members are destroyed, so the display is still there while Wine shuts down.
    wineScript({QStringLiteral("stop")});
}

QString WineSession::openedFile() const
{
    return workFolder() + QStringLiteral("/opened.txt");
}

QString WineSession::folder() const
{
    return workFolder();
}

QString WineSession::captionRecord() const
{
    return workFolder() + QStringLiteral("/captions.record");
}

// The caller owns the window manager: destroying the returned QProcess kills it.
std::unique_ptr<QProcess> WineSession::startWindowManager() const
{
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = this->environment();
    // Its own home: no settings of the user's.
    const QString home = workFolder() + QStringLiteral("/window-manager");
    QDir().mkpath(home);
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
    process->setProcessEnvironment(environment);
    process->setStandardOutputFile(workFolder() + QStringLiteral("/window-manager.log"), QIODevice::Append);
    process->setStandardErrorFile(workFolder() + QStringLiteral("/window-manager.log"), QIODevice::Append);
    process->start(QStringLiteral("openbox"), {});
    if (!process->waitForStarted())
        throw std::runtime_error("openbox (package openbox) does not start");
    return process;
}

QProcessEnvironment WineSession::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromStdString(m_display->name()));
    // Leaves a toolkit no Wayland session of the host to prefer to the virtual X display.
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("PATH"),
                       standInFolder() + QLatin1Char(':') + environment.value(QStringLiteral("PATH")));
    environment.insert(QStringLiteral("JULIA_CATALOGUE_OPENED"), openedFile());
    // A Windows path: the hook writes it from inside the program.
    environment.insert(QStringLiteral("JULIA_CATALOGUE_CAPTION_RECORD"),
                       QStringLiteral("Z:") + QString(captionRecord()).replace(QLatin1Char('/'), QLatin1Char('\\')));
    return environment;
}

// Gives the script's exit code, or -1 if it did not start, crashed or ran past 120 s.
int WineSession::wineScript(const QStringList &arguments) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setStandardOutputFile(workFolder() + QStringLiteral("/session.log"), QIODevice::Append);
    process.setStandardErrorFile(workFolder() + QStringLiteral("/session.log"), QIODevice::Append);
    process.start(QStringLiteral(JULIA_CATALOGUE_WINE_SCRIPT),
                  QStringList{QStringLiteral(JULIA_CATALOGUE_WINE64), workFolder() + QStringLiteral("/home")}
                      + arguments);
    if (!process.waitForFinished(120'000))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Waits for the registry tool to end, so a program started next finds the new value. 96 is
// Windows' normal scale, so 192 doubles it; /f overwrites without asking, as nobody is there to
// answer.
void WineSession::setLogPixels(int dpi)
{
    run(QStringLiteral("reg"),
        {QStringLiteral("add"), QStringLiteral("HKCU\\Control Panel\\Desktop"), QStringLiteral("/v"),
         QStringLiteral("LogPixels"), QStringLiteral("/t"), QStringLiteral("REG_DWORD"), QStringLiteral("/d"),
         QString::number(dpi), QStringLiteral("/f")});
}

// Returns once the script is running, which is before any window shows; the caller waits for that.
// Dropping the returned process kills it.
std::unique_ptr<QProcess> WineSession::start(const QString &program, const QStringList &arguments) const
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment());
    process->setStandardOutputFile(workFolder() + QStringLiteral("/program.log"), QIODevice::Append);
    process->setStandardErrorFile(workFolder() + QStringLiteral("/program.log"), QIODevice::Append);
    process->start(QStringLiteral(JULIA_CATALOGUE_WINE_SCRIPT),
                   QStringList{QStringLiteral(JULIA_CATALOGUE_WINE64), workFolder() + QStringLiteral("/home"), program}
                       + arguments);
    if (!process->waitForStarted())
        throw std::runtime_error("Wine does not start");
    return process;
}

// Standard output alone is returned, with errors sent to the log so they cannot mix into the text
// compared. The exit code is not reported, and after 60 s the caller gets whatever has arrived,
// perhaps nothing.
QString WineSession::run(const QString &program, const QStringList &arguments) const
{
    QProcess process;
    process.setProcessEnvironment(environment());
    process.setStandardErrorFile(workFolder() + QStringLiteral("/program.log"), QIODevice::Append);
    process.start(QStringLiteral(JULIA_CATALOGUE_WINE_SCRIPT),
                  QStringList{QStringLiteral(JULIA_CATALOGUE_WINE64), workFolder() + QStringLiteral("/home"), program}
                      + arguments);
    process.waitForFinished(60'000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace juliacatalogue::winetest
