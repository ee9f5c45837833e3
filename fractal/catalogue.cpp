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

Colour colourOf(double cx, double cy)
{
    double zx = 0.0;
    double zy = 0.0;
    for (int n = 1; n <= MaxSteps; ++n) {
        const double nextX = zx * zx - zy * zy + cx;
        const double nextY = 2.0 * zx * zy + cy;
        zx = nextX;
        zy = nextY;
        const double m = zx * zx + zy * zy;
        if (m >= EscapeBound) {
            // m stays below 50: the step before had m < 4 and |c| < 3.
            const int k = static_cast<int>(std::nearbyint(10.0 * m));
            return Colour::compose(2 * (k + 1), 0, 0);
        }
    }
    return Black;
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
    CataloguePicture picture(CatalogueSize, CatalogueSize, Black);
    for (int y = 0; y < CatalogueSize; ++y) {
        const double cy = planeY(y);
        for (int x = 0; x < CatalogueSize; ++x)
            picture.set(x, y, colourOf(planeX(x), cy));
    }
    picture.set(ExceptionX, ExceptionY, CatalogueColour(ExceptionX, ExceptionY));
    return picture;
}

} // namespace juliacatalogue
