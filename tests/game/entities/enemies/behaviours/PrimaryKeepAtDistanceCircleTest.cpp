#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BehaviourFixture.h"

namespace quakemor {
namespace {

class PrimaryKeepAtDistanceCircleTest : public BehaviourFixture {};

// Born one px short of camera x + 264: Standing from update 4, so Standing update n is
// update n + 3.
TEST_F(PrimaryKeepAtDistanceCircleTest, SixSingleShotsInTheLastThreeQuartersThenLeavesOnTheSixtyThird)
{
    RecordingEnemy& enemy = spawn(EnemyStates::PRI_KEEP_DISTANCE_CIRCLE, 1265, 200);
    EXPECT_EQ(run(enemy, 70), (std::vector<Event>{
                                  {1, "ReachingPoint"},
                                  {3, "Standing"},
                                  {25, "shootSingle"},
                                  {32, "shootSingle"},
                                  {39, "shootSingle"},
                                  {46, "shootSingle"},
                                  {53, "shootSingle"},
                                  {60, "shootSingle"},
                                  {66, "GoingAway"},
                              }));
}

// The circle's centre stays 264 px right of the view's left edge and 24 px above the height
// at which the enemy arrived, however the view moves; the glide left from ReachingPoint only
// shifts it during the first updates.
TEST_F(PrimaryKeepAtDistanceCircleTest, TheCircleMovesWithTheView)
{
    RecordingEnemy& enemy = spawn(EnemyStates::PRI_KEEP_DISTANCE_CIRCLE, 1265, 200);
    run(enemy, 3);
    const double arrival = enemy.yPos;
    double viewX = VIEW_X;
    for (int n = 1; n <= 62; ++n) {
        viewX += 3;
        view(viewX, VIEW_Y + n);
        run(enemy, 1);
        if (n >= 40) {
            EXPECT_NEAR(enemy.xPos, viewX + 264 + 24 * std::sin(0.1 * n), 0.05) << n;
        }
        EXPECT_NEAR(enemy.yPos, arrival - 24 + 24 * std::cos(0.1 * n), 1e-9) << n;
    }
}

} // namespace
} // namespace quakemor
