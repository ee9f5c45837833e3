#pragma once

#include <string>
#include <vector>

using Display = struct _XDisplay;

namespace juliacatalogue::winetest {

// Every caption a client of the X server gives a window (_NET_WM_NAME), in
// the order the server receives them, from the moment this exists: read
// from the requests themselves (the RECORD extension), so that a caption
// that shows for a millisecond is not missed.
class CaptionRecorder {
public:
    explicit CaptionRecorder(const std::string &displayName); // throws std::runtime_error
    ~CaptionRecorder();
    CaptionRecorder(const CaptionRecorder &) = delete;
    CaptionRecorder &operator=(const CaptionRecorder &) = delete;

    // The captions of `window` received so far.
    std::vector<std::string> captions(unsigned long window);

private:
    struct Caption {
        unsigned long window;
        std::string text;
    };
    static void intercept(char *closure, void *data);

    Display *m_control = nullptr;
    Display *m_data = nullptr;
    unsigned long m_context = 0;
    unsigned long m_netWmName = 0;
    std::vector<Caption> m_captions;
};

} // namespace juliacatalogue::winetest
