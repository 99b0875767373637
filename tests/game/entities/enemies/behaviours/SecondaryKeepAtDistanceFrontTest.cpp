#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BehaviourFixture.h"

namespace quakemor {
namespace {

using State = AnimationManager;

class SecondaryKeepAtDistanceFrontTest : public BehaviourFixture {
protected:
    // Runs the enemy through Standing with the monster walking at pace px a frame.
    void pace(double monsterPace)
    {
        hero->xVel = monsterPace * 30;
        RecordingEnemy& enemy = spawn(EnemyStates::SEC_KEEP_DISTANCE_FRONT, 1289, 200);
        ASSERT_TRUE(runUntil(enemy, State::IsStandingState));
        while (enemy.currentState == State::IsStandingState && enemy.updates < 1000) {
            const double distance = enemy.xPos - hero->xPos;
            const double x = enemy.xPos;
            hero->xPos += monsterPace;
            run(enemy, 1);
            if (std::abs(enemy.xPos - hero->xPos - distance) > 1e-9) {
                slowed.push_back(enemy.updates);
                EXPECT_NEAR(enemy.xPos - hero->xPos - distance, -monsterPace / 5, 1e-9) << enemy.updates;
            }
            if (monsterPace == 0) {
                EXPECT_EQ(enemy.xPos, x) << enemy.updates;
            }
            highest = std::min(highest, enemy.yPos);
            lowest = std::max(lowest, enemy.yPos);
        }
        for (const Event& event : enemy.events) {
            if (event.what == "shootSecondary") {
                shots.push_back(event.update);
            }
            if (event.what == "GoingAway") {
                leftAt = event.update;
            }
        }
    }

    std::vector<int> slowed; ///< Standing updates at 0.8 of the monster's pace
    std::vector<int> shots;
    double highest = 1e9;
    double lowest = -1e9;
    int leftAt = 0; ///< the update that entered GoingAway
};

TEST_F(SecondaryKeepAtDistanceFrontTest, ClimbsFiresDivesFiresAndLeavesKeepingItsXWhileTheMonsterStands)
{
    pace(0);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(leftAt, shots[1] + 31); // the 41st update beyond the lower line
    EXPECT_LT(highest, 200 - 16);
    EXPECT_GT(lowest, 200 + 16);
    EXPECT_TRUE(slowed.empty());
}

// Of each phase's updates beyond its turning line, the 2nd to the 10th run at 0.8 of the
// monster's pace; the 10th fires.
TEST_F(SecondaryKeepAtDistanceFrontTest, KeepsPaceWithAWalkingMonsterButForNineSlowedUpdatesAPhase)
{
    pace(3);
    ASSERT_EQ(shots.size(), 2u);
    std::vector<int> expected;
    for (const int shot : shots) {
        for (int update = shot - 8; update <= shot; ++update) {
            expected.push_back(update);
        }
    }
    EXPECT_EQ(slowed, expected);
    EXPECT_EQ(leftAt, shots[1] + 31);
}

} // namespace
} // namespace quakemor
