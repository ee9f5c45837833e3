#include "virtualdisplay.h"

#include <QDeadlineTimer>

#include <csignal>
#include <stdexcept>

#include <sys/prctl.h>

namespace juliacatalogue::xsession {

namespace {

constexpr int StartTimeoutMs = 20000; // for Xvfb to name its display

} // namespace

VirtualDisplay::VirtualDisplay(int width, int height) : m_server(std::make_unique<QProcess>())
{
    // Xvfb picks a free display number and writes it, with a newline, to the
    // descriptor -displayfd names: here its standard output, which we read.
    m_server->setStandardInputFile(QProcess::nullDevice());
    m_server->setStandardErrorFile(QProcess::nullDevice());
    // The server ends with the program that started it, even one that
    // aborts without running this object's destructor (a failed test): no
    // X server is left running behind it.
    m_server->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    const QString screen = QStringLiteral("%1x%2x24").arg(width).arg(height);
    m_server->start(QStringLiteral("Xvfb"),
                    {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                     screen, QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-noreset")});
    if (!m_server->waitForStarted(StartTimeoutMs))
        throw std::runtime_error("Xvfb did not start (is it installed?)");
    QByteArray output;
    const QDeadlineTimer deadline(StartTimeoutMs);
    while (!output.contains('\n') && m_server->state() == QProcess::Running && !deadline.hasExpired()) {
        m_server->waitForReadyRead(static_cast<int>(deadline.remainingTime()));
        output += m_server->readAllStandardOutput();
    }
    const QByteArray number = output.left(output.indexOf('\n')).trimmed();
    bool isNumber = false;
    number.toUInt(&isNumber);
    if (!output.contains('\n') || !isNumber) {
        m_server->kill();
        m_server->waitForFinished();
        throw std::runtime_error("Xvfb did not name its display");
    }
    // Joined as bytes, then made a string once: GCC 12 at -O3 takes the
    // std::string insertion of ":" + ... for an overlapping copy (-Wrestrict).
    m_name = (QByteArrayLiteral(":") + number).toStdString();
}

VirtualDisplay::~VirtualDisplay()
{
    if (m_server->state() != QProcess::NotRunning) {
        m_server->terminate();
        if (!m_server->waitForFinished(10000)) {
            m_server->kill();
            m_server->waitForFinished();
        }
    }
}

} // namespace juliacatalogue::xsession
