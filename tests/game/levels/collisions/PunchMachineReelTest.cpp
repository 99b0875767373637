#include <gtest/gtest.h>

#include <vector>

#include "levels/collisions/PunchMachineReel.h"

namespace quakemor {
namespace {

// Steps count from the first one after the hit; the machine runs two per frame.
TEST(PunchMachineReelTest, EachMultiplierStopsOnItsLineThenRoarsThenArmsTheWin)
{
    struct Row {
        int multiplier;
        int roarStep;
        int winStep;
        double line;
    };
    const std::vector<Row> rows = {
        {2, 135, 155, -101.0},
        {3, 155, 175, -141.0},
        {4, 175, 195, -181.0},
        {1, 195, 215, -221.0}, // stops where the strip would otherwise wrap
        {0, 175, 195, -181.0}, // anything but 1 to 3 stops on the line of the 4
        {7, 175, 195, -181.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.multiplier);
        const PunchMachineReel::Timeline timeline = PunchMachineReel::Run(row.multiplier);
        EXPECT_EQ(timeline.roarStep, row.roarStep);
        EXPECT_EQ(timeline.winStep, row.winStep);
        EXPECT_EQ(timeline.finalOffset, row.line);
        EXPECT_EQ(PunchMachineReel::StopLine(row.multiplier), row.line);
        // It runs on past the line while braking, then settles back onto it.
        EXPECT_GT(timeline.runOn, 6.0);
        EXPECT_LT(timeline.runOn, 7.5);
    }
}

TEST(PunchMachineReelTest, WrapsAtFullSpeedThenSlowsToACrawlAndOnlyACrawlingWrapArmsTheStop)
{
    PunchMachineReel reel;
    reel.start();
    std::vector<int> wraps;
    int checkStep = -1;
    for (int n = 1; n <= 120; ++n) {
        const double before = reel.mult_yPos;
        reel.step(2);
        if (reel.mult_yPos > before) wraps.push_back(n);
        if (checkStep < 0 && reel.CHECK) checkStep = n;
        if (n <= 61) {
            ASSERT_EQ(reel.mult_yVel, PunchMachineReel::FULL_SPEED) << n;
        }
        if (n == 88) {
            EXPECT_LT(reel.mult_yVel, PunchMachineReel::SLOW_SPEED);
        }
        if (n == 89) {
            EXPECT_EQ(reel.mult_yVel, PunchMachineReel::SLOW_SPEED);
        }
    }
    EXPECT_EQ(wraps, (std::vector<int>{20, 40, 60, 108}));
    EXPECT_EQ(checkStep, 108);
    EXPECT_FALSE(reel.STOP);
}

TEST(PunchMachineReelTest, OnceSettledEveryStepKeepsTheStripOnTheLineAndArmsTheWinAgain)
{
    PunchMachineReel reel;
    reel.start();
    for (int n = 1; n <= 155; ++n) reel.step(2);
    for (int n = 0; n < 5; ++n) {
        const PunchMachineReel::Step step = reel.step(2);
        EXPECT_TRUE(step.winArmed);
        EXPECT_FALSE(step.roar);
        EXPECT_EQ(reel.mult_yPos, -101.0);
        EXPECT_EQ(reel.mult_yVel, 0.0);
    }
}

TEST(PunchMachineReelTest, TheSlotSoundsOncePerThirtyPixelsOfUpwardTravel)
{
    PunchMachineReel reel;
    reel.start();
    std::vector<int> sounds;
    for (int n = 1; n <= 9; ++n) {
        if (reel.step(4).slotSound) sounds.push_back(n);
    }
    // 8 px a step: 32 px after the 4th step, then the count starts again from 0.
    EXPECT_EQ(sounds, (std::vector<int>{4, 8}));
}

} // namespace
} // namespace quakemor
