#pragma once

#include <string_view>

namespace quakemor::platform {

// Nearest integer with halves taken upward: 2.5 -> 3, -2.5 -> -2.
double roundHalfUp(double value);

// Storing a real into an integer field: the fraction is dropped toward zero;
// NaN and values out of the 32-bit range give 0, as the original runtime does.
int truncateToInt(double value);

// The layout's number reading, with the rules of a script engine's Number():
// surrounding white space trimmed, an optional sign, digits with an optional
// fraction and exponent, "Infinity"; an empty text gives 0, anything else NaN.
double parseNumber(std::string_view text);

} // namespace quakemor::platform
