/*
 * Controls one sway from outside, through helper processes. Queries, commands and screenshots each
 * run a short-lived swaymsg or grim by way of run(). Pointer and key events go instead to one
 * long-lived input client, in a strict exchange of one line sent and one line read back, which
 * input() keeps for the methods above it. TitleWatch holds a swaymsg subscription open and sorts
 * out its events when titles() is called.
 */
#include "swaysession.h"

#include "headlesssway.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <functional>
#include <stdexcept>

namespace juliacatalogue::wlsession {

namespace {

// Bounds each single wait on a helper process, not a whole operation made of several waits.
constexpr int ToolTimeoutMs = 20000;

QRect rectOf(const QJsonObject &node)
{
    const QJsonObject r = node.value(QStringLiteral("rect")).toObject();
    return {r.value(QStringLiteral("x")).toInt(), r.value(QStringLiteral("y")).toInt(),
            r.value(QStringLiteral("width")).toInt(), r.value(QStringLiteral("height")).toInt()};
}

// The first view of `pid` in sway's tree, tiled or floating.
std::optional<SwayWindow> find(const QJsonObject &node, qint64 pid)
{
    // Depth first: a node is tested before its children, and tiled children before floating ones.
    // A node without a "pid" reads as 0, which matches no real process.
    if (node.value(QStringLiteral("pid")).toInteger() == pid) {
        SwayWindow w;
        w.pid = pid;
        w.title = node.value(QStringLiteral("name")).toString();
        w.rect = rectOf(node);
        w.focused = node.value(QStringLiteral("focused")).toBool();
        w.visible = node.value(QStringLiteral("visible")).toBool();
        return w;
    }
    for (const char *children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray())
            if (auto found = find(child.toObject(), pid))
                return found;
    return std::nullopt;
}

} // namespace

SwaySession::SwaySession(const HeadlessSway &sway, const QString &inputClient)
    : m_environment(sway.clientEnvironment()), m_ipcSocket(sway.ipcSocket())
{
    m_input = std::make_unique<QProcess>();
    m_input->setProcessEnvironment(m_environment);
    m_input->setProcessChannelMode(QProcess::SeparateChannels);
    m_input->setReadChannel(QProcess::StandardOutput);
    // The client receives the logical layout size as its two arguments; setLayoutSize() sends it a
    // new one later.
    m_input->start(inputClient,
                   {QString::number(sway.logicalSize().width()), QString::number(sway.logicalSize().height())});
    if (!m_input->waitForStarted(ToolTimeoutMs))
        throw std::runtime_error("the virtual input client did not start");
    // The client's first line is its greeting. It must be consumed here, or the first input()
    // would take it for the answer to its own request.
    while (!m_input->canReadLine())
        if (!m_input->waitForReadyRead(ToolTimeoutMs))
            throw std::runtime_error("the virtual input client could not make its devices: "
                                     + m_input->readAllStandardError().toStdString());
    if (m_input->readLine().trimmed() != "ready")
        throw std::runtime_error("the virtual input client did not get ready");
}

SwaySession::~SwaySession()
{
    if (m_input) {
        // Closing the client's standard input comes first, with five seconds to exit; only then is
        // it killed. The last wait collects the ended process.
        m_input->closeWriteChannel();
        if (!m_input->waitForFinished(5000))
            m_input->kill();
        m_input->waitForFinished();
    }
}

// Runs a tool to its end and returns its standard output, while its errors go to our own standard
// error and so never mix with the JSON or image data. A caller that passes no `ok` cannot tell a
// failure from the output alone.
QByteArray SwaySession::run(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess process;
    process.setProcessEnvironment(m_environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    // When the program does not start, the second wait is skipped and `done` is false.
    const bool done = process.waitForStarted(ToolTimeoutMs) && process.waitForFinished(ToolTimeoutMs);
    if (ok)
        *ok = done && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    return process.readAllStandardOutput();
}

std::optional<SwayWindow> SwaySession::window(qint64 pid)
{
    const QByteArray tree = run(
        QStringLiteral("swaymsg"),
        {QStringLiteral("-s"), m_ipcSocket, QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_tree")});
    // Output that is not valid JSON gives an empty object, in which no window is found, so a
    // failed swaymsg looks the same as a missing window.
    return find(QJsonDocument::fromJson(tree).object(), pid);
}

std::optional<SwayWindow> SwaySession::waitForWindow(qint64 pid, std::chrono::milliseconds timeout)
{
    std::optional<SwayWindow> found;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // Looks at least once, even with a timeout of zero. The deadline is checked only between
    // looks, and each look runs swaymsg, so the call can last longer than `timeout`.
    do {
        found = window(pid);
        // A view has a size once the program has drawn its first frame.
        if (found && !found->rect.isEmpty() && !found->title.isEmpty())
            return found;
        QThread::msleep(20);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

bool SwaySession::command(const QString &text)
{
    bool ok = false;
    // The "--" keeps a command that begins with a dash from being read as an option of swaymsg.
    run(QStringLiteral("swaymsg"), {QStringLiteral("-s"), m_ipcSocket, QStringLiteral("--"), text}, &ok);
    return ok;
}

QImage SwaySession::grab(const QRect &logical)
{
    // QRect(10, 20, 300, 200) becomes "10,20 300x200", the form grim takes.
    const QString geometry
        = QStringLiteral("%1,%2 %3x%4").arg(logical.x()).arg(logical.y()).arg(logical.width()).arg(logical.height());
    bool ok = false;
    const QByteArray ppm
        = run(QStringLiteral("grim"),
              {QStringLiteral("-g"), geometry, QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-")}, &ok);
    QImage image;
    if (ok)
        image.loadFromData(ppm, "PPM");
    // On failure the image is still null, and converting it leaves it null, so callers can test
    // isNull().
    return image.convertToFormat(QImage::Format_RGB32);
}

// Sends one request and blocks until the client answers it with a line. Every pointer, layout and
// key method passes through here, so their effects keep the order of the calls.
void SwaySession::input(const QByteArray &line)
{
    m_input->write(line + '\n');
    m_input->waitForBytesWritten(ToolTimeoutMs);
    while (!m_input->canReadLine())
        if (!m_input->waitForReadyRead(ToolTimeoutMs))
            throw std::runtime_error("the virtual input client stopped answering");
    // The answer's text is not examined, but it must be taken out, or the next call would find it
    // waiting and return too early.
    m_input->readLine();
}

void SwaySession::moveTo(QPointF logical)
{
    // Fixed notation with three decimals keeps fractions of a logical pixel and avoids exponents:
    // 12.5 is sent as "12.500".
    input("move " + QByteArray::number(logical.x(), 'f', 3) + ' ' + QByteArray::number(logical.y(), 'f', 3));
}

void SwaySession::press(int button)
{
    input("press " + QByteArray::number(button));
}

void SwaySession::release(int button)
{
    input("release " + QByteArray::number(button));
}

void SwaySession::click(QPointF logical, int button)
{
    // Each step waits for its answer, so the button goes down only after the move has been
    // answered.
    moveTo(logical);
    press(button);
    release(button);
}

void SwaySession::setLayoutSize(QSize logical)
{
    input("layout " + QByteArray::number(logical.width()) + ' ' + QByteArray::number(logical.height()));
}

void SwaySession::pressKeys(const QStringList &names)
{
    // Linux input codes of the keys the tests type.
    static const QHash<QString, int> codes{{QStringLiteral("Tab"), 15},
                                           {QStringLiteral("space"), 57},
                                           {QStringLiteral("Return"), 28},
                                           {QStringLiteral("Right"), 106}};
    for (const QString &name : names) {
        const auto code = codes.constFind(name);
        // Names are checked one at a time as they are typed: with {"Tab", "nope"}, Tab has already
        // been sent when the exception is thrown.
        if (code == codes.constEnd())
            throw std::invalid_argument("no key named " + name.toStdString());
        input("key " + QByteArray::number(*code));
    }
}

TitleWatch::TitleWatch(const HeadlessSway &sway, qint64 pid) : m_pid(pid)
{
    m_monitor = std::make_unique<QProcess>();
    m_monitor->setProcessEnvironment(sway.clientEnvironment());
    m_monitor->start(QStringLiteral("swaymsg"),
                     {QStringLiteral("-s"), sway.ipcSocket(), QStringLiteral("-r"), QStringLiteral("-m"),
                      QStringLiteral("-t"), QStringLiteral("subscribe"), QStringLiteral("[\"window\"]")});
    if (!m_monitor->waitForStarted(ToolTimeoutMs))
        throw std::runtime_error("swaymsg did not start");
    // Subscribed once a window event of our own comes through: a mark on
    // the window, which changes nothing the program sees.
    const auto startedAt = std::chrono::steady_clock::now();
    // swaymsg being started does not mean that sway has the subscription yet. Toggling changes the
    // mark on every round, so each round can cause a fresh event, and the wait of 200 ms gives it
    // time to arrive. The mark may end up set or cleared. The lines it causes stay unread here;
    // titles() drops them later, since their change is not "title".
    while (!m_monitor->canReadLine()) {
        QProcess mark;
        mark.setProcessEnvironment(sway.clientEnvironment());
        mark.start(QStringLiteral("swaymsg"),
                   {QStringLiteral("-s"), sway.ipcSocket(), QStringLiteral("--"),
                    QStringLiteral("[pid=%1] mark --toggle watched").arg(pid)});
        mark.waitForFinished(ToolTimeoutMs);
        m_monitor->waitForReadyRead(200);
        if (std::chrono::steady_clock::now() - startedAt > std::chrono::milliseconds(ToolTimeoutMs))
            throw std::runtime_error("sway did not report window events");
    }
}

TitleWatch::~TitleWatch()
{
    // With -m swaymsg keeps listening and does not end by itself.
    m_monitor->kill();
    m_monitor->waitForFinished();
}

QStringList TitleWatch::titles()
{
    // A wait of zero takes in what the pipe already holds without blocking, even when no event
    // loop runs.
    m_monitor->waitForReadyRead(0);
    m_pending += m_monitor->readAllStandardOutput();
    qsizetype end = 0;
    // Only whole lines are parsed. If the data ends in the middle of an event, that part stays in
    // m_pending until a later call brings the rest.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QJsonObject event = QJsonDocument::fromJson(m_pending.left(end)).object();
        m_pending.remove(0, end + 1);
        const QJsonObject container = event.value(QStringLiteral("container")).toObject();
        if (event.value(QStringLiteral("change")).toString() == QLatin1String("title")
            && container.value(QStringLiteral("pid")).toInteger() == m_pid)
            m_titles.append(container.value(QStringLiteral("name")).toString());
    }
    // The list is never cleared, so each call returns the titles from the beginning, not just the
    // new ones.
    return m_titles;
}

} // namespace juliacatalogue::wlsession
