/*
 * Looks up the expected SHA-256 digests of Julia pictures in a constant table keyed by whole press
 * coordinates, with the digests for no press and for the probe held beside it. The lookup and the
 * list of presses walk the same table, so a new row reaches both the tests that go through every
 * press and those that ask for one. Nothing here draws a picture or computes a digest.
 */
#include "pinnedpictures.h"

namespace juliacatalogue::testing {

namespace {

struct Pinned {
    int x;
    int y;
    const char *digest;
};

// python3 tests/support/juliadigests.py X,Y ...
constexpr Pinned PinnedPictures[] = {
    {0, 0, "1602796ee14a7318352241c6a3f97c3028fe2630a35e06101116b0b4eb1434d0"},
    {0, 110, "2f3e7a6e062ee5fcdfe6dbf0d3cae80655a432e9d6a240ba55eb2fdbed77fa0f"},
    {30, 110, "2babd2f92dfa4d912452a2c11cb9d1648b555ca347eaa21c601a2de5847116d9"},
    {37, 191, "1602796ee14a7318352241c6a3f97c3028fe2630a35e06101116b0b4eb1434d0"},
    {39, 133, "929db414db3fed706fd96dc8706735437b68787bbccd4ea4ee4e960ca551a376"},
    {40, 90, "9903474f274c74b08742b3c5bfb3088f21dc0721644c6f8a0b6a8d05f673b18b"},
    {55, 165, "1602796ee14a7318352241c6a3f97c3028fe2630a35e06101116b0b4eb1434d0"},
    {60, 15, "1602796ee14a7318352241c6a3f97c3028fe2630a35e06101116b0b4eb1434d0"},
    {62, 52, "1602796ee14a7318352241c6a3f97c3028fe2630a35e06101116b0b4eb1434d0"},
    {83, 75, "321f113f06992486b2691a3b96eaabb2ea46a8c6570884cff24a3390263587c4"},
    {88, 88, "aab51fbbc7f0b778448e189b336c48eed66c8b4b9002b524b7e61c9403970bc5"},
    {100, 100, "71225429786f1262786ee103084f6400eb8605ccf1253c508e853da91f2bd565"},
    {110, 110, "20abafa4810d89288214180ca236181224e4b82ff68a3fdeb843fb5a25042ca8"},
    {111, 109, "da014f22dc4e11936f49dbca254ffe4895b85ddfb7cca5b5387b25816ad4662a"},
    {111, 110, "7380cb9b8ad522cc6852dc5ffc8b5d0e93dd3c5546e0b7662c472d161f1af4b0"},
    {114, 109, "66b5ef876dd1dcbc37041c97ea38c1e71f5279ce6e11ac0207ee247cdd14eae4"},
    {120, 109, "4dfdb8850808519239744d81f2714f61a4fc201bb593e82eeb5583d01c9880e9"},
    {120, 120, "c50f73f4bc46d21305feb4d455e55c94778dda93b477fc2e92a5fff36cb0e7bc"},
    {124, 110, "d9d65449971868a208b6b379cbb4067b32aefb3b0ca4164e3d1e73571aa7fd83"},
    {132, 0, "1602796ee14a7318352241c6a3f97c3028fe2630a35e06101116b0b4eb1434d0"},
    {140, 150, "1602796ee14a7318352241c6a3f97c3028fe2630a35e06101116b0b4eb1434d0"},
    {165, 55, "deaa12ac2649318317542be4d320b964659f7457af3c5a98124ec070a84319d0"},
    {166, 55, "1602796ee14a7318352241c6a3f97c3028fe2630a35e06101116b0b4eb1434d0"},
    {219, 219, "1602796ee14a7318352241c6a3f97c3028fe2630a35e06101116b0b4eb1434d0"},
};

// Before any press: c = -2 + 2i, every point escapes, all black.
constexpr const char *NoPress = "1602796ee14a7318352241c6a3f97c3028fe2630a35e06101116b0b4eb1434d0";

// python3 tests/support/juliadigests.py probe
constexpr const char *Probe = "709b14f4597495052741de4b0e0402e8c1983bddfe62f12643b62b3aa567a5eb";

} // namespace

std::optional<std::string> pinnedDigest(std::optional<int> x, std::optional<int> y)
{
    // Only two empty coordinates mean no press; a single empty one counts as 0, so (empty, 110)
    // finds the row for (0, 110).
    if (!x && !y)
        return NoPress;
    // The first matching row wins: a second row for the same press would never be returned here,
    // though pinnedPresses would still list it.
    for (const Pinned &p : PinnedPictures)
        if (p.x == x.value_or(0) && p.y == y.value_or(0))
            return p.digest;
    // A press without a row is an ordinary answer here: juliaPictureForPress then returns its
    // drawing uncompared, while pinnedJuliaPicture throws.
    return std::nullopt;
}

std::string pinnedProbeDigest()
{
    return Probe;
}

// Gives the rows in table order. The state before any press has no row, so a caller has to ask
// pinnedDigest for it separately.
std::vector<std::pair<int, int>> pinnedPresses()
{
    std::vector<std::pair<int, int>> presses;
    for (const Pinned &p : PinnedPictures)
        presses.emplace_back(p.x, p.y);
    return presses;
}

} // namespace juliacatalogue::testing
