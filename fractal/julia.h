#pragma once

#include "colour.h"
#include "picturearea.h"
#include "windowstate.h"

#include <functional>
#include <string>
#include <string_view>

namespace juliacatalogue {

inline constexpr std::string_view BusyCaption = "Attendere prego...";
inline constexpr std::string_view RestingCaptionPrefix = "Cataloga gli insiemi di Julia - dal sito ";

// The caption the window rests with, between runs and at start-up.
std::string restingCaption(std::string_view siteAddress);

// Colour of a point whose orbit stayed, from the squared modulus s of its
// last iterate: dark brown at 0 through red and orange to yellow at 4.
Colour JuliaColour(float s);

using CaptionSetter = std::function<void(const std::string &)>;

// Draws the filled Julia set of the parameter chosen on the catalogue into
// `picture`, pixel by pixel, with the progress mark on the row 5 above the
// bottom, and shows the busy caption meanwhile. `catalogue` is read for its
// size only, to map the last press point to c.
void Julia(PictureArea &catalogue, PictureArea &picture, WindowState &state,
           const CaptionSetter &setCaption, const std::string &restingCaptionText);

} // namespace juliacatalogue
