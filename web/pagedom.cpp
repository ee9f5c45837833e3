/*
 * Connects the C++ code to the browser page. The functions in the namespace hand their arguments
 * to JavaScript defined with EM_JS; text crosses as a pointer into the module's memory and is
 * decoded during the call, so it need not live longer. juliaTextWidth, juliaDecimalSeparator and
 * juliaConnectEvents must exist on the page before they are called.
 */
#include "pagedom.h"

#include <emscripten.h>

#include <array>

// The JavaScript inside EM_JS is not C++: clang-format would split its arrows.
// clang-format off
EM_JS(void, julia_set_caption, (const char *text), {
    document.title = UTF8ToString(text);
});

// Through textContent, characters such as < appear as text and not as markup.
EM_JS(void, julia_set_text, (const char *id, const char *text), {
    // A label breaks its line at each carriage return (13); HTML text breaks
    // at line feeds (10).
    const lines = UTF8ToString(text).split(String.fromCharCode(13));
    document.getElementById(UTF8ToString(id)).textContent = lines.join(String.fromCharCode(10));
});

EM_JS(void, julia_set_site_link_look, (int red, int green, int blue, int bold), {
    const link = document.getElementById('lblsito');
    link.style.color = 'rgb(' + red + ', ' + green + ', ' + blue + ')';
    link.style.fontWeight = bold ? 'bold' : 'normal';
});

EM_JS(void, julia_open_page, (const char *address), {
    window.open(UTF8ToString(address), '_blank', 'noopener');
});

EM_JS(int, julia_text_width, (const char *id, const char *text), {
    return juliaTextWidth(document.getElementById(UTF8ToString(id)), UTF8ToString(text));
});

// The array is a view into the module's memory, not a copy; rgba is its byte offset and must have
// width * height * 4 bytes behind it, 262144 for 256 x 256. putImageData() copies them before it
// returns and replaces the old pixels without blending.
EM_JS(void, julia_put_pixels, (const char *id, const unsigned char *rgba, int width, int height), {
    const canvas = document.getElementById(UTF8ToString(id));
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    canvas.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
});

// A microtask runs once the current handler's script has returned, before the browser draws again.
// A C++ function pointer is an index into wasmTable.
EM_JS(void, julia_after_event, (juliacatalogue::pagedom::Callback callback, void *argument), {
    queueMicrotask(() => wasmTable.get(callback)(argument));
});

// stringToUTF8() writes at most size bytes, the closing zero included.
EM_JS(void, julia_decimal_separator, (char *buffer, int size), {
    stringToUTF8(juliaDecimalSeparator(), buffer, size);
});

EM_JS(void, julia_connect_events, (), {
    juliaConnectEvents();
});
// clang-format on

namespace juliacatalogue::pagedom {

void setCaption(const std::string &text)
{
    julia_set_caption(text.c_str());
}

void setText(const char *elementId, const std::string &text)
{
    julia_set_text(elementId, text.c_str());
}

void setLblsitoLook(int red, int green, int blue, bool bold)
{
    julia_set_site_link_look(red, green, blue, bold ? 1 : 0);
}

void openPage(const std::string &address)
{
    julia_open_page(address.c_str());
}

int textWidth(const char *elementId, const std::string &text)
{
    return julia_text_width(elementId, text.c_str());
}

void putPixels(const std::string &canvasId, const std::uint8_t *rgba, int width, int height)
{
    julia_put_pixels(canvasId.c_str(), rgba, width, height);
}

void afterEvent(Callback callback, void *argument)
{
    julia_after_event(callback, argument);
}

std::string decimalSeparator()
{
    std::array<char, 16> buffer{}; // a separator is one character, up to 4 bytes
    julia_decimal_separator(buffer.data(), static_cast<int>(buffer.size()));
    return std::string(buffer.data());
}

// Events can arrive from here on, so the form their handlers use has to be set up first.
void connectEvents()
{
    julia_connect_events();
}

} // namespace juliacatalogue::pagedom
