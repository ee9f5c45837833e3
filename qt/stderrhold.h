#pragma once

#include <QByteArray>

namespace juliacatalogue {

// Holds back what is written straight to standard error (file descriptor 2)
// for as long as it lives or until release(): the X and Wayland client
// libraries write there themselves while Qt connects, past Qt's message
// handler. What is held is kept in a pipe's buffer; a writer that would fill
// it loses the rest rather than wait, so the program never blocks on itself.
class StderrHold {
public:
    StderrHold();
    ~StderrHold();
    StderrHold(const StderrHold &) = delete;
    StderrHold &operator=(const StderrHold &) = delete;

    // Gives standard error back and returns what was written to it meanwhile.
    QByteArray release();

private:
    int m_saved = -1; // the real standard error
    int m_reading = -1; // the pipe's end the held text is read from
};

} // namespace juliacatalogue
