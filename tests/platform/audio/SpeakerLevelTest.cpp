#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/audio/SpeakerLevel.h"

namespace quakemor::platform {
namespace {

std::vector<double> sine(double hz, double seconds)
{
    std::vector<double> x(static_cast<std::size_t>(seconds * 44100));
    for (std::size_t i = 0; i < x.size(); ++i) {
        x[i] = std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / 44100.0);
    }
    return x;
}

TEST(SpeakerLevelTest, ThePhoneBandPassesTheMiddleAndCutsBassAndTheTopSteeply)
{
    // A full-scale sine's mean square is one half: -3.01 dB.
    EXPECT_NEAR(SpeakerLevel::Loudest(SpeakerLevel::Band(sine(1000.0, 1.0), 44100), 44100), -3.01, 0.1);
    const struct {
        double hz, leastCut, mostCut; // dB
    } rows[] = {{60.0, 40.0, 200.0}, {100.0, 25.0, 200.0}, {500.0, -0.5, 1.0}, {4000.0, -0.5, 1.0}, {15000.0, 18.0, 200.0}};
    for (const auto& row : rows) {
        const double cut = -3.01 - SpeakerLevel::Loudest(SpeakerLevel::Band(sine(row.hz, 1.0), 44100), 44100);
        EXPECT_GT(cut, row.leastCut) << row.hz << " Hz";
        EXPECT_LT(cut, row.mostCut) << row.hz << " Hz";
    }
}

TEST(SpeakerLevelTest, AShortSoundCountsSilenceInItsWindowAndTheOpeningIsItsStart)
{
    // 100 ms of sine in a 400 ms window: a quarter of its mean square, 6 dB down.
    std::vector<double> burst = sine(1000.0, 0.1);
    EXPECT_NEAR(SpeakerLevel::Loudest(burst, 44100), -3.01 - 6.02, 0.1);
    EXPECT_NEAR(SpeakerLevel::Opening(burst, 44100, 0.1), -3.01, 0.1);
    burst.insert(burst.begin(), 44100, 0.0);
    EXPECT_LT(SpeakerLevel::Opening(burst, 44100, 0.1), -100.0);
    EXPECT_NEAR(SpeakerLevel::Loudest(burst, 44100), -3.01 - 6.02, 0.1);
}

TEST(SpeakerLevelTest, MomentsOfALoopWrapRoundItsEnd)
{
    // Half a second of steady tone: most windows of 400 ms run over the end and must read the start.
    const std::vector<double> levels = SpeakerLevel::AtMoments(sine(1000.0, 0.5), 44100, 200, 26);
    ASSERT_EQ(levels.size(), 200u);
    for (const double level : levels) {
        EXPECT_NEAR(level, -3.01, 0.1);
    }
    EXPECT_EQ(levels, SpeakerLevel::AtMoments(sine(1000.0, 0.5), 44100, 200, 26));
}

} // namespace
} // namespace quakemor::platform
