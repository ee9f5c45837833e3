#pragma once

#include <string>
#include <string_view>

namespace juliacatalogue {

// The text of LblCxCy: "Cx= ", Cx to six decimals, two carriage returns,
// "Cy= " and Cy to six decimals in a field of 9 characters. The decimal
// separator is the user's locale's, given as UTF-8. The core gives c as
// numbers; what the label says of them is the form's, here for every edition.
std::string ParameterText(float Cx, float Cy, std::string_view decimalSeparator = ".");

} // namespace juliacatalogue
