/*
 * Draws the Julia picture expected for a press with the core's own renderer and hands it out only
 * after digest checks: a probe drawn once per process, then the picture itself where its press has
 * a pinned digest. A failed check is reported on standard error and yields the Unshowable picture.
 * pinnedJuliaPicture insists on a pinned digest, then takes the same path.
 */
#include "juliapicture.h"

#include "juliarenderer.h"
#include "memorypicturearea.h"
#include "parametermapping.h"
#include "picturedigest.h"
#include "pinnedpictures.h"

#include <cmath>
#include <iostream>
#include <stdexcept>
#include <string>

namespace juliacatalogue::testing {

namespace {

// A whole press coordinate, as the pinned table numbers them.
std::optional<int> whole(std::optional<float> v)
{
    if (!v || *v != std::floor(*v))
        return std::nullopt;
    return static_cast<int>(*v);
}

// The core as a whole, checked once before any of its pictures is used:
// the probe shows what the 220 x 220 pictures cannot, such as the progress
// row's place.
bool coreDrawsTheProbe()
{
    // The static keeps the first verdict, so the probe is drawn and its failure reported once.
    static const bool drawsIt = [] {
        MemoryPictureArea probe(440, 220, Black, Black);
        // The point is scaled by the catalogue's 220, not the probe's width of 440, so c stays
        // that of the press (88, 88).
        renderJulia(probe, ParameterFromPoint(88.0f, 88.0f, 220.0f, 220.0f), {-2.0f, 2.0f, 4});
        const std::string digest = pictureDigest(probe.pixels());
        if (digest != pinnedProbeDigest())
            std::cerr << "The core's probe picture is not the pinned one (" << digest << "): no Julia picture "
                      << "of the core is taken as expected\n";
        return digest == pinnedProbeDigest();
    }();
    return drawsIt;
}

} // namespace

Picture juliaPictureForPress(std::optional<float> x, std::optional<float> y)
{
    MemoryPictureArea picture(PictureSize, PictureSize, Black, Black);
    // An empty press coordinate counts as 0.
    const float size = static_cast<float>(PictureSize);
    const Parameter c = ParameterFromPoint(x.value_or(0.0f), y.value_or(0.0f), size, size);
    renderJulia(picture, c, {-2.0f, 2.0f, 4});
    Picture drawn = picture.pixels();
    if (!coreDrawsTheProbe())
        return Picture(PictureSize, PictureSize, Unshowable);
    // Without this, whole() would turn 88.5 into an empty coordinate and the lookup would be for
    // another press.
    const bool fractional = (x && !whole(x)) || (y && !whole(y));
    if (fractional)
        return drawn;
    // Empty stays empty here: no press and (0, 0) share a drawing but are looked up separately.
    const std::optional<std::string> pinned = pinnedDigest(whole(x), whole(y));
    if (pinned && pictureDigest(drawn) != *pinned) {
        std::cerr << "The core's Julia picture for the press " << x.value_or(0.0f) << "," << y.value_or(0.0f)
                  << " is not the pinned one (" << pictureDigest(drawn) << " instead of " << *pinned << ")\n";
        return Picture(PictureSize, PictureSize, Unshowable);
    }
    return drawn;
}

Picture pinnedJuliaPicture(std::optional<int> x, std::optional<int> y)
{
    if (!pinnedDigest(x, y))
        throw std::runtime_error("no pinned Julia picture for the press " + std::to_string(x.value_or(0)) + ","
                                 + std::to_string(y.value_or(0)) + ": add it with tests/support/juliadigests.py");
    // Keeps an empty coordinate empty instead of making it 0.
    const auto coordinate
        = [](std::optional<int> v) { return v ? std::optional<float>(static_cast<float>(*v)) : std::nullopt; };
    return juliaPictureForPress(coordinate(x), coordinate(y));
}

} // namespace juliacatalogue::testing
