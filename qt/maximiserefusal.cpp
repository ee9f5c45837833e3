/*
 * Keeps two flags per maximise request: one grants a single refusal, the other defers it until the
 * window is drawn.
 */
#include "maximiserefusal.h"

namespace juliacatalogue {

void MaximiseRefusal::reported(bool maximised)
{
    if (maximised)
        return;
    m_refused = false;
    m_waitsForDrawing = false;
}

bool MaximiseRefusal::becameMaximised(bool byWindowSystem)
{
    // The program's own request: no window system stands behind it.
    if (!byWindowSystem)
        return true;
    if (m_refused)
        return false;
    m_refused = true;
    if (m_afterDrawing) {
        m_waitsForDrawing = true;
        return false;
    }
    return true;
}

bool MaximiseRefusal::takeRefusalAfterDrawing()
{
    const bool due = m_waitsForDrawing;
    // Read and cleared together, so a second expose gets false.
    m_waitsForDrawing = false;
    return due;
}

} // namespace juliacatalogue
