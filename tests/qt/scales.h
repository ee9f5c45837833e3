#pragma once

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace juliacatalogue::testing {

// The device-pixel ratios the tests of the real program run at, each a type
// for a typed test suite, named "Scale1" and "Scale2" in the test names.
using Scales = ::testing::Types<std::integral_constant<int, 1>, std::integral_constant<int, 2>>;
class ScaleNames {
public:
    template <typename T>
    static std::string GetName(int)
    {
        return "Scale" + std::to_string(T::value);
    }
};

} // namespace juliacatalogue::testing
