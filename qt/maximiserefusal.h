#pragma once

namespace juliacatalogue {

// When the window takes back a maximised state. The window cannot be
// maximised, yet some window systems maximise it anyway: a window manager
// that ignores the missing maximise function, Qt's own title bar on a
// compositor without server-side decorations, a compositor that offers only
// maximised windows. Each maximise request is refused once. When the window
// system answers the refusal with the maximised state again, it insists, and
// the window keeps that state: a refusal is never answered by another, so
// there is no loop. A report of a state without maximise ends the request.
class MaximiseRefusal {
public:
    // `afterDrawing`: the window system takes a state request only once it
    // has the maximised window drawn. A Wayland compositor applies a request
    // to the state the window last committed, and drops one that comes
    // between the window's acknowledgement of the maximised state and its
    // first frame in that state.
    explicit MaximiseRefusal(bool afterDrawing) : m_afterDrawing(afterDrawing) { }

    // The window system reported the window's state, changed or not.
    void reported(bool maximised);

    // The window became maximised: by the window system, or by the program's
    // own request. Says whether to take the state back now.
    bool becameMaximised(bool byWindowSystem);

    // Once per refusal that waits for drawing: says whether to take the
    // state back as soon as the expose at hand has been drawn.
    bool takeRefusalAfterDrawing();

private:
    bool m_afterDrawing;
    bool m_refused = false; // this request has had its refusal
    bool m_waitsForDrawing = false;
};

} // namespace juliacatalogue
