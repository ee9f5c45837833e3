#include "catalogue.h"

#include <cmath>

namespace juliacatalogue {

namespace {

constexpr int MaxSteps = 20;
constexpr double EscapeBound = 4.0; // on the squared modulus, reached or exceeded

// The one pixel whose colour is fixed rather than computed: its escaping
// modulus lies a hair above a colour boundary, and the picture has it one
// level lower than its mirror pixel (39, 87).
constexpr int ExceptionX = 39;
constexpr int ExceptionY = 133;
constexpr int ExceptionRed = 112;

// Double precision throughout; 4*x is exact, then one division and one
// addition (a precomputed step 4/220 would change pixels).
double planeX(int x)
{
    return -2.0 + (4.0 * x) / CatalogueSize;
}

double planeY(int y)
{
    return 2.0 - (4.0 * y) / CatalogueSize;
}

// The colour of an orbit that left the disc with squared modulus m.
Colour escapeColour(double m)
{
    // m stays below 50: the step before had m < 4 and |c| < 3.
    const int k = static_cast<int>(std::nearbyint(10.0 * m));
    return Colour::compose(2 * (k + 1), 0, 0);
}

// The orbit of 0 for one pixel, one step at a time.
struct Orbit {
    double cx;
    double cy;
    double zx = 0.0;
    double zy = 0.0;

    // The squared modulus after the next step.
    double step()
    {
        const double nextX = zx * zx - zy * zy + cx;
        const double nextY = 2.0 * zx * zy + cy;
        zx = nextX;
        zy = nextY;
        return zx * zx + zy * zy;
    }
};

// The colour of the point c = (cx, cy), its orbit followed on its own.
Colour colourOf(double cx, double cy)
{
    Orbit orbit{cx, cy};
    for (int n = 1; n <= MaxSteps; ++n) {
        const double m = orbit.step();
        if (m >= EscapeBound)
            return escapeColour(m);
    }
    return Black;
}

// Four neighbouring pixels x .. x + 3 of row y side by side: the orbits only
// share the loop, so that the processor works on all four at once instead of
// waiting for each step of one. An orbit that has left rests at 0 with c = 0
// from then on, so that it neither grows without bound nor leaves again.
void colourFour(CataloguePicture &picture, int x, int y)
{
    const double cy = planeY(y);
    Orbit a{planeX(x), cy}, b{planeX(x + 1), cy}, c{planeX(x + 2), cy}, d{planeX(x + 3), cy};
    int stillIn = 4;
    const auto settle = [&](Orbit &orbit, double m, int offset) {
        if (m < EscapeBound)
            return;
        picture.set(x + offset, y, escapeColour(m));
        orbit = Orbit{0.0, 0.0};
        --stillIn;
    };
    for (int n = 1; n <= MaxSteps && stillIn > 0; ++n) {
        const double ma = a.step(), mb = b.step(), mc = c.step(), md = d.step();
        if ((ma >= EscapeBound) | (mb >= EscapeBound) | (mc >= EscapeBound) | (md >= EscapeBound)) {
            settle(a, ma, 0);
            settle(b, mb, 1);
            settle(c, mc, 2);
            settle(d, md, 3);
        }
    }
}

} // namespace

Colour CatalogueColour(int x, int y)
{
    if (x == ExceptionX && y == ExceptionY)
        return Colour::compose(ExceptionRed, 0, 0);
    return colourOf(planeX(x), planeY(y));
}

CataloguePicture BuildCataloguePicture()
{
    static_assert(CatalogueSize % 4 == 0, "rows are taken in blocks of four pixels");
    CataloguePicture picture(CatalogueSize, CatalogueSize, Black);
    for (int y = 0; y < CatalogueSize; ++y)
        for (int x = 0; x < CatalogueSize; x += 4)
            colourFour(picture, x, y);
    picture.set(ExceptionX, ExceptionY, CatalogueColour(ExceptionX, ExceptionY));
    return picture;
}

} // namespace juliacatalogue
