/*
 * Reads a number by checking the whole text against a small grammar first and converting it only
 * once it fits. Plain decimals end in strtod, while infinity and hexadecimal are handled before
 * it.
 */
#include "platform/core/Numbers.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace quakemor::platform {

namespace {
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
} // namespace

double parseNumber(std::string_view text)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    if (text.empty()) {
        return 0.0;
    }
    std::size_t i = 0;
    double sign = 1.0;
    if (text[i] == '+' || text[i] == '-') {
        sign = text[i] == '-' ? -1.0 : 1.0;
        ++i;
    }
    const std::string_view body = text.substr(i);
    if (body == "Infinity") {
        return sign * std::numeric_limits<double>::infinity();
    }
    // Hexadecimal integers are accepted without a sign only.
    if (i == 0 && body.size() > 2 && body[0] == '0' && (body[1] == 'x' || body[1] == 'X')) {
        double result = 0.0;
        // Each digit shifts the result by one place: "0x1F" gives 1 * 16 + 15 = 31. A signed
        // "-0x1F" never gets here; the decimal scan stops at the x and returns NaN.
        for (std::size_t k = 2; k < body.size(); ++k) {
            const char c = body[k];
            int digit = 0;
            if (isDigit(c)) digit = c - '0';
            else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
            else return nan;
            result = result * 16.0 + digit;
        }
        return result;
    }
    std::size_t k = 0;
    std::size_t mantissaDigits = 0;
    while (k < body.size() && isDigit(body[k])) { ++k; ++mantissaDigits; }
    if (k < body.size() && body[k] == '.') {
        ++k;
        while (k < body.size() && isDigit(body[k])) { ++k; ++mantissaDigits; }
    }
    // Digits may stand on either side of the point, so "5." and ".5" pass, but "." alone does not.
    if (mantissaDigits == 0) {
        return nan;
    }
    if (k < body.size() && (body[k] == 'e' || body[k] == 'E')) {
        std::size_t e = k + 1;
        if (e < body.size() && (body[e] == '+' || body[e] == '-')) ++e;
        std::size_t exponentDigits = 0;
        while (e < body.size() && isDigit(body[e])) { ++e; ++exponentDigits; }
        if (exponentDigits == 0) {
            return nan;
        }
        k = e;
    }
    // Anything left over makes the whole text invalid: "12px" is NaN, not 12.
    if (k != body.size()) {
        return nan;
    }
    // strtod needs a terminated string, which a view does not promise. It would also take
    // spellings such as "inf" or "nan", which the scan above has already turned away.
    const std::string digits(body);
    return sign * std::strtod(digits.c_str(), nullptr);
}

} // namespace quakemor::platform
