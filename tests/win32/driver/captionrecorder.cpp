/*
 * Listens to the X server's traffic through the RECORD extension and keeps the text of each 8-bit
 * _NET_WM_NAME change with its window. One connection controls the recording context, the other
 * carries the recorded data. Nothing runs in the background: intercept is called while captions()
 * or the destructor processes replies, on the caller's own thread, so m_captions needs no lock.
 */
#include "captionrecorder.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace juliacatalogue::winetest {

namespace {

// Copied, not cast, so the address need not be aligned.
std::uint32_t word(const unsigned char *at)
{
    std::uint32_t value = 0;
    std::memcpy(&value, at, sizeof value); // the local server's byte order
    return value;
}

} // namespace

CaptionRecorder::CaptionRecorder(const std::string &displayName)
{
    m_control = XOpenDisplay(displayName.c_str());
    m_data = XOpenDisplay(displayName.c_str());
    int major = 0, minor = 0;
    if (!m_control || !m_data || !XRecordQueryVersion(m_control, &major, &minor))
        throw std::runtime_error("no X server with the RECORD extension at " + displayName);
    m_netWmName = XInternAtom(m_control, "_NET_WM_NAME", False);
    XRecordRange *range = XRecordAllocRange();
    range->core_requests.first = X_ChangeProperty;
    range->core_requests.last = X_ChangeProperty;
    XRecordClientSpec clients = XRecordAllClients;
    m_context = XRecordCreateContext(m_control, 0, &clients, 1, &range, 1);
    XFree(range);
    // The context must exist in the server before the other connection, whose requests are not
    // ordered with this one's, enables it.
    XSync(m_control, False);
    if (!m_context
        || !XRecordEnableContextAsync(m_data, m_context,
                                      reinterpret_cast<XRecordInterceptProc>(&CaptionRecorder::intercept),
                                      reinterpret_cast<XPointer>(this)))
        throw std::runtime_error("the X server records no requests");
}

// Disabling makes the server end the data stream; the replies still waiting are processed while
// the object is whole, before the context and the connections go.
CaptionRecorder::~CaptionRecorder()
{
    if (m_context) {
        XRecordDisableContext(m_control, m_context);
        XSync(m_control, False);
        XRecordProcessReplies(m_data);
        XRecordFreeContext(m_control, m_context);
    }
    if (m_data)
        XCloseDisplay(m_data);
    if (m_control)
        XCloseDisplay(m_control);
}

void CaptionRecorder::intercept(char *closure, void *data)
{
    auto *self = reinterpret_cast<CaptionRecorder *>(closure);
    auto *intercepted = static_cast<XRecordInterceptData *>(data);
    // data_len counts units of 4 bytes, and 24 bytes are the fixed part of the request.
    if (intercepted->category == XRecordFromClient && intercepted->data_len * 4 >= 24) {
        // ChangeProperty: window at 4, property at 8, format at 16, length
        // in format units at 20, the value from 24.
        const unsigned char *request = intercepted->data;
        if (request[0] == X_ChangeProperty && word(request + 8) == self->m_netWmName && request[16] == 8) {
            const std::uint32_t length = word(request + 20);
            // The value is padded to 4 bytes: a 5-byte caption needs 29 bytes and comes in a
            // request of 32, a data_len of 8. The length field, not the padded size, gives the
            // text.
            if (24 + length <= intercepted->data_len * 4)
                self->m_captions.push_back(
                    {word(request + 4), std::string(reinterpret_cast<const char *>(request + 24), length)});
        }
    }
    // The callback owns the data, whatever its category, so it is freed on every path.
    XRecordFreeData(intercepted);
}

std::vector<std::string> CaptionRecorder::captions(unsigned long window)
{
    XPending(m_data); // reads what the server sent
    XRecordProcessReplies(m_data);
    std::vector<std::string> texts;
    for (const Caption &caption : m_captions)
        if (caption.window == window)
            texts.push_back(caption.text);
    return texts;
}

} // namespace juliacatalogue::winetest
