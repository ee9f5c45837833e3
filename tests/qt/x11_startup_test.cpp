// The start-up line of the real program where an X server answers on the
// display DISPLAY names: each way of failing to open the window names what
// failed and why, in one line, with exit status 1; and the way to X11 past a
// Wayland compositor that is not there is quiet.
#include "launch.h"
#include "virtualdisplay.h"
#include "withoutwaylandplugin.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace juliacatalogue::testing {
namespace {

const QString Program = QStringLiteral(JULIA_CATALOGUE_PROGRAM);

// A display number no X server uses: neither its socket nor its lock file is there.
QString freeDisplay()
{
    for (int number = 399; number < 1000; ++number)
        if (!QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number))
            && !QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number)))
            return QStringLiteral(":%1").arg(number);
    return {};
}

// A random MIT-MAGIC-COOKIE-1, as xauth takes it: 32 hexadecimal digits.
QString randomCookie()
{
    QByteArray cookie(16, '\0');
    for (char &byte : cookie)
        byte = static_cast<char>(QRandomGenerator::global()->bounded(256));
    return QString::fromLatin1(cookie.toHex());
}

bool addCookie(const QString &file, const QString &display, const QString &cookie)
{
    QProcess xauth;
    xauth.start(QStringLiteral("xauth"),
                {QStringLiteral("-q"), QStringLiteral("-f"), file, QStringLiteral("add"), display, QStringLiteral("."),
                 cookie});
    return xauth.waitForFinished(10000) && xauth.exitStatus() == QProcess::NormalExit && xauth.exitCode() == 0;
}

// An Xvfb that lets in only clients with the cookie in its authorization file.
class GuardedDisplay {
public:
    explicit GuardedDisplay(const QString &authorization)
    {
        // The server takes every cookie of its file, whatever display it is
        // filed under; its display's number is known only once it runs.
        if (!addCookie(authorization, QStringLiteral(":0"), m_cookie))
            throw std::runtime_error("xauth cannot write the server's cookie");
        int fds[2];
        if (pipe(fds) != 0)
            throw std::runtime_error("pipe failed");
        const std::string fd = std::to_string(fds[1]);
        const QByteArray file = QFile::encodeName(authorization);
        m_pid = fork();
        if (m_pid < 0)
            throw std::runtime_error("fork failed");
        if (m_pid == 0) {
            close(fds[0]);
            const int devnull = open("/dev/null", O_RDWR);
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-auth", file.constData(), "-screen", "0", "640x480x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char *>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        while (poll(&p, 1, 20000) > 0) {
            char c = 0;
            if (read(fds[0], &c, 1) <= 0 || c == '\n')
                break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            stop();
            throw std::runtime_error("Xvfb did not start");
        }
        m_name = QStringLiteral(":") + QString::fromStdString(number);
        // Filed under the display too, for the clients that read the file.
        if (!addCookie(authorization, m_name, m_cookie)) {
            stop();
            throw std::runtime_error("xauth cannot file the cookie under " + m_name.toStdString());
        }
    }
    ~GuardedDisplay() { stop(); }
    GuardedDisplay(const GuardedDisplay &) = delete;
    GuardedDisplay &operator=(const GuardedDisplay &) = delete;

    const QString &name() const { return m_name; }

private:
    void stop()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            m_pid = -1;
        }
    }

    QString m_cookie = randomCookie();
    pid_t m_pid = -1;
    QString m_name;
};

struct Outcome {
    bool finished = false;
    int status = -1;
    QString out;
    QString err;
};

// The program with DISPLAY naming `display`, none of the variables that would
// choose another window system, and `variables` over that.
Outcome run(const QString &program, const QStringList &arguments, const QString &display,
            const std::vector<std::pair<QString, QString>> &variables)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE", "QT_PLUGIN_PATH",
                             "QT_QPA_PLATFORM_PLUGIN_PATH", "XAUTHORITY"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("DISPLAY"), display);
    for (const auto &[name, value] : variables)
        environment.insert(name, value);
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    Outcome outcome;
    outcome.finished = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit;
    if (!outcome.finished) {
        process.kill();
        process.waitForFinished(5000);
        return outcome;
    }
    outcome.status = process.exitCode();
    outcome.out = QString::fromUtf8(process.readAllStandardOutput());
    outcome.err = QString::fromUtf8(process.readAllStandardError());
    return outcome;
}

class X11StartupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(runtime.isValid());
        ASSERT_TRUE(work.isValid());
        display = std::make_unique<xsession::VirtualDisplay>(640, 480);
    }

    QString answering() const { return QString::fromStdString(display->name()); }

    // The program's XDG_RUNTIME_DIR, with no compositor's socket in it; under
    // the system's temporary folder, so that a socket's path in it is short.
    QTemporaryDir runtime{QDir::tempPath() + QStringLiteral("/jc-runtime-XXXXXX")};
    QTemporaryDir work{QDir::current().filePath(QStringLiteral("x11-startup-XXXXXX"))};
    std::unique_ptr<xsession::VirtualDisplay> display;
};

TEST_F(X11StartupTest, EachFailureIsOneLineNamingWhatFailedAndWhy)
{
    const QString free = freeDisplay();
    ASSERT_FALSE(free.isEmpty());
    const QString authorization = work.filePath(QStringLiteral("server-authority"));
    const GuardedDisplay guarded(authorization);
    const QString wrongCookie = work.filePath(QStringLiteral("wrong-authority"));
    ASSERT_TRUE(addCookie(wrongCookie, guarded.name(), randomCookie()));
    const ProgramWithoutWaylandPlugin withoutWayland(Program);
    ASSERT_TRUE(withoutWayland.ready());
    const QString gone = runtime.filePath(QStringLiteral("wayland-gone"));

    const QString quotedFree = QStringLiteral("\u00AB") + free + QStringLiteral("\u00BB");
    const QString quotedGuarded = QStringLiteral("\u00AB") + guarded.name() + QStringLiteral("\u00BB");
    // The answering display as a line names it: ":1" alone is also part of ":10".
    const QString quotedAnswering = QStringLiteral("\u00AB") + answering() + QStringLiteral("\u00BB");
    const struct {
        const char *what;
        QString program;
        QStringList arguments;
        QString display;
        std::vector<std::pair<QString, QString>> variables;
        QStringList named; // what the line says, each piece in it
        QStringList unnamed; // what it must not say
    } cases[] = {
        {"a display that does not exist, by -display",
         Program,
         {"-display", free},
         answering(),
         {},
         {quotedFree, "non risponde", "-display"},
         {quotedAnswering}},
        {"a display that does not exist, by DISPLAY", Program, {}, free, {}, {quotedFree, "non risponde"}, {}},
        {"a platform that has no plugin",
         Program,
         {"-platform", "nonesuch"},
         answering(),
         {},
         {"\u00ABnonesuch\u00BB", "manca il suo modulo", "xcb", "wayland", "offscreen"},
         {quotedAnswering}},
        {"-platform wayland with no compositor",
         Program,
         {"-platform", "wayland"},
         answering(),
         {},
         {"Provato Wayland", "nessun compositore Wayland", "WAYLAND_DISPLAY"},
         {"X11", quotedAnswering}},
        {"a compositor named that is not there",
         Program,
         {"-platform", "wayland"},
         answering(),
         {{"WAYLAND_DISPLAY", "wayland-gone"}},
         {"Provato Wayland", "\u00AB" + gone + "\u00BB", "risponde"},
         {"X11"}},
        {"no Wayland plugin",
         withoutWayland.program(),
         {"-platform", "wayland"},
         answering(),
         {},
         {"manca il modulo Wayland di Qt", "qt6-wayland"},
         {"X11"}},
        {"a wrong cookie",
         Program,
         {},
         guarded.name(),
         {{"XAUTHORITY", wrongCookie}},
         {quotedGuarded, "rifiuta la connessione", "XAUTHORITY"},
         {"non risponde", "MIT-MAGIC-COOKIE"}},
        {"no cookie at all",
         Program,
         {},
         guarded.name(),
         {{"XAUTHORITY", work.filePath("none")}},
         {quotedGuarded, "rifiuta la connessione"},
         {"non risponde", "Authorization required"}},
        {"a display name that is none",
         Program,
         {"-display", "not a display"},
         answering(),
         {},
         {"\u00ABnot a display\u00BB", "non \u00E8 un display X"},
         {quotedAnswering}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::pair<QString, QString>> variables{{"XDG_RUNTIME_DIR", runtime.path()}};
        variables.insert(variables.end(), c.variables.begin(), c.variables.end());
        const Outcome outcome = run(c.program, c.arguments, c.display, variables);
        ASSERT_TRUE(outcome.finished);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, QString());
        EXPECT_EQ(outcome.err.count(u'\n'), 1) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.endsWith(u'\n')) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.err.startsWith(QStringLiteral("julia-catalogue: la finestra non pu\u00F2 essere aperta. ")))
            << outcome.err.toStdString();
        for (const QString &piece : c.named)
            EXPECT_TRUE(outcome.err.contains(piece)) << piece.toStdString() << " in " << outcome.err.toStdString();
        for (const QString &piece : c.unnamed)
            EXPECT_FALSE(outcome.err.contains(piece)) << piece.toStdString() << " in " << outcome.err.toStdString();
    }

    // The right cookie lets the program in: the refusal above was the cookie's.
    // The test's own client to the display needs it as well.
    const QByteArray before = qgetenv("XAUTHORITY");
    qputenv("XAUTHORITY", QFile::encodeName(authorization));
    xsession::LaunchOptions options;
    options.program = Program;
    options.display = guarded.name();
    options.runtimeFolder = runtime.path();
    EXPECT_NO_THROW(xsession::LaunchedProgram{options});
    if (before.isNull())
        qunsetenv("XAUTHORITY");
    else
        qputenv("XAUTHORITY", before);
}

TEST_F(X11StartupTest, PastAMissingCompositorToX11WithoutWarnings)
{
    xsession::LaunchOptions options;
    options.program = Program;
    options.display = answering();
    options.runtimeFolder = runtime.path();
    // Qt's own choice, not the launcher's xcb: Wayland first, as the variable names a compositor.
    options.environment = {{"QT_QPA_PLATFORM", ""}, {"WAYLAND_DISPLAY", "wayland-gone"}};
    options.channels = QProcess::SeparateChannels;
    xsession::LaunchedProgram program(options);
    program.end();
    const QString err = QString::fromLocal8Bit(program.process().readAllStandardError());
    for (const char *word : {"wayland", "wl_display", "plugin"})
        EXPECT_FALSE(err.contains(QLatin1String(word), Qt::CaseInsensitive)) << err.toStdString();
}

} // namespace
} // namespace juliacatalogue::testing
