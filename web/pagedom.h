#pragma once

#include <cstdint>
#include <string>

// What the page's C++ asks of the document around it. Nothing here computes
// or formats: it hands texts, pixels and switches to the elements.
namespace juliacatalogue::pagedom {

// The page's title, which the browser shows as the window's caption.
void setCaption(const std::string &text);

// The text of a label or the button; its carriage returns break the line.
void setText(const char *elementId, const std::string &text);

// The site link's look: its text colour, then bold or regular.
void setLblsitoLook(int red, int green, int blue, bool bold);

// Opens the address in a new browsing context of the user's browser, which
// learns nothing of this page.
void openPage(const std::string &address);

// The width in CSS pixels, rounded half up, of a UTF-8 text on one line in
// the face the element shows.
int textWidth(const char *elementId, const std::string &text);

// Puts width x height RGBA pixels (rows top to bottom) on a canvas element.
void putPixels(const std::string &canvasId, const std::uint8_t *rgba, int width, int height);

// Calls callback(argument) once the browser event now being handled is over,
// before the browser shows anything.
using Callback = void (*)(void *);
void afterEvent(Callback callback, void *argument);

// The decimal separator of the browser's language, as UTF-8, resolved once
// when the page has loaded.
std::string decimalSeparator();

// Hands the browser's events on the window to the page's handlers.
void connectEvents();

} // namespace juliacatalogue::pagedom
