// The digests the tests hold the core's Julia pictures to, and the core
// drawing each picture that has one.

#include "juliapicture.h"
#include "juliarenderer.h"
#include "memorypicturearea.h"
#include "parametermapping.h"
#include "picturedigest.h"
#include "pinnedpictures.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace juliacatalogue::testing {
namespace {

TEST(PictureDigestTest, IsTheSha256OfTheStandardsExamples)
{
    // FIPS 180-4's examples: the empty message, "abc", and the two-block one.
    EXPECT_EQ(sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // Three RGB pixels: the bytes of red, green and blue in that order.
    Picture three(3, 1, Black);
    three.set(0, 0, Colour::compose(255, 0, 0));
    three.set(1, 0, Colour::compose(0, 255, 0));
    three.set(2, 0, Colour::compose(0, 0, 255));
    EXPECT_EQ(pictureDigest(three), sha256Hex(std::string("\xff\x00\x00\x00\xff\x00\x00\x00\xff", 9)));
}

// The core, drawing straight into memory, against the digests made apart
// from it: what every edition's scenario checks and picture tests expect.
TEST(PinnedPicturesTest, TheCoreDrawsEveryPinnedPicture)
{
    for (const auto &[x, y] : pinnedPresses()) {
        MemoryPictureArea area(PictureSize, PictureSize, Black, Black);
        renderJulia(area, ParameterFromPoint(static_cast<float>(x), static_cast<float>(y), 220.0f, 220.0f),
                    {-2.0f, 2.0f, 4});
        EXPECT_EQ(pictureDigest(area.pixels()), *pinnedDigest(x, y)) << "press " << x << "," << y;
    }
    MemoryPictureArea area(PictureSize, PictureSize, Black, Black);
    renderJulia(area, ParameterFromPoint(0.0f, 0.0f, 220.0f, 220.0f), {-2.0f, 2.0f, 4});
    EXPECT_EQ(pictureDigest(area.pixels()), *pinnedDigest(std::nullopt, std::nullopt)) << "no press";
}

TEST(PinnedPicturesTest, TheCoreDrawsTheProbe)
{
    MemoryPictureArea probe(440, 220, Black, Black);
    renderJulia(probe, ParameterFromPoint(88.0f, 88.0f, 220.0f, 220.0f), {-2.0f, 2.0f, 4});
    EXPECT_EQ(pictureDigest(probe.pixels()), pinnedProbeDigest());
}

TEST(PinnedPicturesTest, ATableCheckOfAPressWithoutADigestIsRefused)
{
#ifdef __EMSCRIPTEN__
    // The WebAssembly build of the core catches no exception of its own;
    // its table is read by the page's tests, in JavaScript.
    GTEST_SKIP() << "no exception caught in this build";
#else
    EXPECT_THROW(pinnedJuliaPicture(1, 2), std::runtime_error);
#endif
}

} // namespace
} // namespace juliacatalogue::testing
