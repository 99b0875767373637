#pragma once

#include <cmath>
#include <limits>
#include <string_view>

namespace quakemor::platform {

// Nearest integer with halves taken upward: 2.5 -> 3, -2.5 -> -2.
inline double roundHalfUp(double value) { return std::floor(value + 0.5); }

// Storing a real into an integer field: the fraction is dropped toward zero;
// NaN and values out of the 32-bit range give 0, as the original runtime does.
// Inline: the city's every brick goes through it each frame.
inline int truncateToInt(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    const double truncated = std::trunc(value);
    if (truncated < static_cast<double>(std::numeric_limits<int>::min()) ||
        truncated > static_cast<double>(std::numeric_limits<int>::max())) {
        return 0;
    }
    return static_cast<int>(truncated);
}

// The layout's number reading, with the rules of a script engine's Number():
// surrounding white space trimmed, an optional sign, digits with an optional
// fraction and exponent, "Infinity"; an empty text gives 0, anything else NaN.
double parseNumber(std::string_view text);

} // namespace quakemor::platform
