#pragma once

// Template bodies of juliarenderer.h.

namespace juliacatalogue {

namespace julia {

inline constexpr int MaxIterations = 20;
inline constexpr float EscapeBound = 4.0f; // on the squared modulus, strictly exceeded
inline constexpr int ProgressRowAboveBottom = 5;
inline constexpr Colour ProgressColour = Colour::compose(256, 0, 0);

// The steps of a run, for any area type: through the virtual calls for a
// PictureArea, directly for a final one.
template <class Area>
void render(Area &picture, Parameter c, const Plane &plane)
{
    const float lastColumn = picture.InnerWidth();
    for (int p = 0; static_cast<float>(p) <= lastColumn; ++p) {
        const float lastRow = picture.InnerHeight();
        for (int q = 0; static_cast<float>(q) <= lastRow; ++q) {
            // Sizes are read at every use, as the areas may answer afresh.
            const float progressRow = picture.InnerHeight() - ProgressRowAboveBottom;
            picture.PlotPoint(static_cast<float>(p), progressRow, ProgressColour);

            // Both axes use the width as scale. Span times index is exact;
            // every other step rounds to single, in this order.
            const float W = picture.InnerWidth();
            float x = plane.Left + static_cast<float>(plane.Span * p) / W;
            float y = plane.Top - static_cast<float>(plane.Span * q) / W;
            float s = 0.0f;
            bool escaped = false;
            for (int n = 1; n <= MaxIterations; ++n) {
                const float xx = x * x;
                const float yy = y * y;
                const float nextX = (xx - yy) + c.Cx;
                const float nextY = ((x * 2.0f) * y) + c.Cy;
                const float nextXX = nextX * nextX;
                const float nextYY = nextY * nextY;
                s = nextXX + nextYY;
                if (s > EscapeBound) {
                    picture.PlotPoint(static_cast<float>(p), static_cast<float>(q), Black);
                    escaped = true;
                    break;
                }
                x = nextX;
                y = nextY;
            }
            if (!escaped)
                picture.PlotPoint(static_cast<float>(p), static_cast<float>(q), juliaColour(s));
        }
        picture.showProgress();
    }

    const float row = picture.InnerHeight() - ProgressRowAboveBottom;
    picture.DrawSegment(0.0f, row, picture.InnerWidth(), row, Black);
    picture.showComplete();
}

} // namespace julia

template <FinalPictureArea Area>
void renderJulia(Area &picture, Parameter c, const Plane &plane)
{
    julia::render(picture, c, plane);
}

} // namespace juliacatalogue
