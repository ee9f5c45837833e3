/*
 * Swaps descriptor 2 for a pipe's writing end and back; m_saved at -1 means nothing is held, so a
 * second release() returns empty.
 */
#include "stderrhold.h"

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace juliacatalogue {

StderrHold::StderrHold()
{
    int ends[2];
    if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return; // nothing held: standard error stays as it is
    // Text buffered earlier must reach the real standard error, not the pipe.
    std::fflush(stderr);
    m_saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (m_saved < 0 || dup2(ends[1], STDERR_FILENO) < 0) {
        if (m_saved >= 0)
            close(m_saved);
        m_saved = -1;
        close(ends[0]);
        close(ends[1]);
        return;
    }
    close(ends[1]);
    m_reading = ends[0];
}

StderrHold::~StderrHold()
{
    release();
}

QByteArray StderrHold::release()
{
    QByteArray held;
    if (m_saved < 0)
        return held;
    std::fflush(stderr);
    dup2(m_saved, STDERR_FILENO); // also closes the pipe's writing end
    close(m_saved);
    m_saved = -1;
    char buffer[4096];
    // A child that inherited descriptor 2 keeps the pipe open; being non-blocking, read() then
    // returns -1 instead of waiting.
    for (ssize_t n; (n = read(m_reading, buffer, sizeof buffer)) > 0;)
        held.append(buffer, static_cast<qsizetype>(n));
    close(m_reading);
    m_reading = -1;
    return held;
}

} // namespace juliacatalogue
