#pragma once

#include "colour.h"

#include <cstddef>
#include <vector>

namespace juliacatalogue {

// A rectangle of colours. Held column by column: the renderer fills a picture
// one column at a time, top to bottom.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<Colour> pixels;

    Picture() = default;
    Picture(int w, int h, Colour fill)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill)
    { }

    Colour at(int x, int y) const { return pixels[index(x, y)]; }
    void set(int x, int y, Colour c) { pixels[index(x, y)] = c; }

private:
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(x) * static_cast<std::size_t>(height) + static_cast<std::size_t>(y);
    }
};

} // namespace juliacatalogue
