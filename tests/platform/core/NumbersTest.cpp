/*
 * Table tests for rounding, truncation and number parsing, and a check that a seeded random source
 * repeats. The tables use EXPECT with the input in the message, so one bad row does not hide the
 * rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Numbers.h"
#include "platform/core/Random.h"

namespace quakemor::platform {
namespace {

TEST(NumbersTest, RoundHalfUpAndTruncate)
{
    // Halves round towards positive infinity, so 2.5 gives 3 but -2.5 gives -2. Truncation drops
    // the fraction towards zero, so -7.9 gives -7 although it rounds to -8.
    const struct {
        double value;
        double rounded;
        int truncated;
    } rows[] = {
        {2.5, 3, 2}, {-2.5, -2, -2}, {-2.6, -3, -2}, {0.49, 0, 0}, {-0.5, 0, 0}, {7.0, 7, 7}, {-7.9, -8, -7},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(roundHalfUp(row.value), row.rounded) << row.value;
        EXPECT_EQ(truncateToInt(row.value), row.truncated) << row.value;
    }
    // NaN, infinity and 1e12 have no int value, and a plain cast of them would be undefined; the
    // answer must be 0, not the nearest int.
    EXPECT_EQ(truncateToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(truncateToInt(std::numeric_limits<double>::infinity()), 0);
    EXPECT_EQ(truncateToInt(1e12), 0);
}

TEST(NumbersTest, ParseNumberFollowsScriptNumberRules)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* text;
        double expected;
    } rows[] = {
        {"", 0},          {"   ", 0},       {"12", 12},      {" -3.5 ", -3.5}, {"+4", 4},
        {".5", 0.5},      {"5.", 5},        {"1e3", 1000},   {"2E-2", 0.02},   {"0x1F", 31},
        {"Infinity", INFINITY}, {"-Infinity", -INFINITY}, {"12px", nan}, {"1e", nan}, {".", nan},
        {"--1", nan},     {"1 2", nan},     {"abc", nan},    {"-0x10", nan},   {"NaN", nan},
    };
    for (const auto& row : rows) {
        const double value = parseNumber(row.text);
        // NaN never equals itself, so these rows need isnan instead of EXPECT_EQ.
        if (std::isnan(row.expected)) {
            EXPECT_TRUE(std::isnan(value)) << '"' << row.text << "\" gave " << value;
        } else {
            EXPECT_EQ(value, row.expected) << '"' << row.text << '"';
        }
    }
}

TEST(RandomTest, SeededSourceIsRepeatableAndInRange)
{
    SeededRandom a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const double value = a.next();
        EXPECT_GE(value, 0.0);
        EXPECT_LT(value, 1.0);
        EXPECT_EQ(value, b.next());
        // One differing draw is enough, as two seeds may agree now and then. Once it is found, the
        // short circuit stops drawing from c.
        differs = differs || value != c.next();
    }
    EXPECT_TRUE(differs);
}

} // namespace
} // namespace quakemor::platform
