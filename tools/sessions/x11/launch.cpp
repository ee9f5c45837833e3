/*
 * Starts a program on an X server, given or virtual, and hands it over once its window has
 * painted. The constructor settles the display, the runtime folder and the X connection first,
 * since the process's environment and the search for the window depend on them. Then it starts the
 * process, finds the window by its title and polls its pixels. Each failure on the way throws.
 */
#include "launch.h"

#include "captions.h"
#include "windowlayout.h"

#include <qtestsupport_core.h>

#include <stdexcept>
#include <string>

namespace juliacatalogue::xsession {

namespace {

// Order decides who wins: entries of options.environment replace the values set before them, and
// DISPLAY is removed last, so that not even such an entry can bring it back.
QProcessEnvironment xcbEnvironment(const LaunchOptions &options, const QString &display, const QString &runtimeFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *other :
         {"WAYLAND_DISPLAY", "QT_SCREEN_SCALE_FACTORS", "QT_AUTO_SCREEN_SCALE_FACTOR", "QT_ENABLE_HIGHDPI_SCALING"})
        environment.remove(QString::fromLatin1(other));
    environment.insert(QStringLiteral("DISPLAY"), display);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeFolder);
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(options.scale));
    for (const auto &[name, value] : options.environment)
        environment.insert(name, value);
    if (!options.displayVariable)
        environment.remove(QStringLiteral("DISPLAY"));
    return environment;
}

int milliseconds(std::chrono::milliseconds span)
{
    return static_cast<int>(span.count());
}

} // namespace

// The destructor does not run when a constructor throws, hence the calls of end() before the later
// throws. Members go in reverse order of declaration: the X connection closes before the virtual
// server ends.
LaunchedProgram::LaunchedProgram(const LaunchOptions &options) : m_displayName(options.display), m_scale(options.scale)
{
    if (m_displayName.isEmpty()) {
        if (!options.displayVariable)
            throw std::runtime_error("a program told its display by its arguments needs that display given");
        m_virtualDisplay = std::make_unique<VirtualDisplay>(options.screen.width(), options.screen.height());
        m_displayName = QString::fromStdString(m_virtualDisplay->name());
    }
    QString runtime = options.runtimeFolder;
    if (runtime.isEmpty()) {
        m_temporaryRuntime = std::make_unique<QTemporaryDir>();
        runtime = m_temporaryRuntime->path();
    }
    m_session = std::make_unique<XSession>(m_displayName);

    m_process.setProcessEnvironment(xcbEnvironment(options, m_displayName, runtime));
    m_process.setProcessChannelMode(options.channels);
    if (options.wrapper.isEmpty()) {
        m_process.start(options.program, options.arguments);
    } else {
        // The wrapper becomes the program started: wrapper {"valgrind", "-q"} with program P and
        // argument A runs "valgrind -q P A".
        QStringList arguments = options.wrapper.mid(1);
        arguments.append(options.program);
        arguments.append(options.arguments);
        m_process.start(options.wrapper.front(), arguments);
    }
    if (!m_process.waitForStarted(milliseconds(options.startTimeout)))
        throw std::runtime_error("cannot start " + m_process.program().toStdString());

    // The start, the window and the painting each get the full startTimeout, so with 20 seconds
    // the constructor can take about a minute.
    const auto found = m_session->waitForWindow(RestingCaptionPrefix, options.startTimeout);
    if (!found) {
        end();
        throw std::runtime_error("the window did not appear");
    }
    m_window = *found;
    const QPoint bare = windowlayout::BarePoint * m_scale;
    const bool painted = QTest::qWaitFor(
        [&] {
            const QImage shot = grab();
            // valid() is false for an empty grab, which then counts as not painted yet; the mask
            // drops the alpha byte before the colours are compared.
            return shot.valid(bare) && (shot.pixel(bare) & 0xFFFFFFu) == windowlayout::WindowGrey;
        },
        milliseconds(options.startTimeout));
    if (!painted) {
        end();
        throw std::runtime_error("the window did not paint itself");
    }
}

LaunchedProgram::~LaunchedProgram()
{
    end();
}

QPoint LaunchedProgram::root(QPoint client)
{
    // With the window at (100, 50) and scale 2, client (10, 20) gives (100 + 20 + 1, 50 + 40 + 1)
    // = (121, 91); at scale 1 the half block adds 0.
    return m_session->geometry(m_window).topLeft() + client * m_scale + QPoint(m_scale / 2, m_scale / 2);
}

void LaunchedProgram::end(std::chrono::milliseconds grace)
{
    // The destructor calls this again after an explicit end and returns here.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(milliseconds(grace))) {
        m_process.kill();
        m_process.waitForFinished();
    }
}

} // namespace juliacatalogue::xsession
