#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/SoftLimiter.h"

namespace quakemor::platform {
namespace {

// Peak of a limited sine of `amplitude` after its first tenth of a second, and how far any
// sample strayed from the unlimited sine in that time.
struct Result {
    float peak = 0.0f;
    float change = 0.0f;
};

Result limitSine(float amplitude)
{
    SoftLimiter limiter(44100);
    Result result;
    for (int i = 0; i < 44100; ++i) {
        const auto dry = static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * 110.0 * i / 44100.0));
        float left = dry;
        float right = -dry;
        limiter.process(left, right);
        result.peak = std::max({result.peak, std::abs(left), std::abs(right)});
        if (i > 4410) {
            result.change = std::max(result.change, std::abs(left - dry));
        }
    }
    return result;
}

TEST(SoftLimiterTest, QuietSoundPassesUntouchedLoudSoundStaysUnderTheCeiling)
{
    const Result quiet = limitSine(0.5f);
    EXPECT_FLOAT_EQ(quiet.peak, 0.5f);
    EXPECT_EQ(quiet.change, 0.0f);
    for (const float amplitude : {1.0f, 2.0f, 8.0f}) {
        const Result loud = limitSine(amplitude);
        EXPECT_LT(loud.peak, 0.97f) << amplitude;
        EXPECT_GT(loud.peak, 0.8f) << amplitude; // turned down, not to silence
    }
    // A single spike with nothing before it is rounded off under the ceiling as well.
    SoftLimiter limiter(44100, 0.9f);
    float left = 5.0f;
    float right = 0.0f;
    limiter.process(left, right);
    EXPECT_LT(left, 0.9f);
    EXPECT_GT(left, 0.7f);
}

} // namespace
} // namespace quakemor::platform
