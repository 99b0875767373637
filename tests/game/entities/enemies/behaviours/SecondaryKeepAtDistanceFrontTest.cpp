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

// Born one px short of camera x + 288 with the view at (1000, 100) and the monster standing:
// worked through by hand from the rules. ReachingPoint at -2 px a frame; in Standing 10
// updates of waiting, then pushes of 0.2 damped by 0.95 until it is more than 16 px above its
// birth height, 41 updates beyond that line (the 10th fires), the same below a line 16 px
// under it, then the rising exit until its lower edge is 16 px above the view.
TEST_F(SecondaryKeepAtDistanceFrontTest, TheScheduleWorkedThroughFromABirthAtY200)
{
    RecordingEnemy& enemy = spawn(EnemyStates::SEC_KEEP_DISTANCE_FRONT, 1289, 200);
    struct Sample {
        double x, y, xVel, yVel;
    };
    std::vector<Sample> after{{}}; // by update, from 1
    while (!enemy.destroy && enemy.updates < 400) {
        run(enemy, 1);
        after.push_back({enemy.xPos, enemy.yPos, enemy.xVel, enemy.yVel});
    }
    EXPECT_EQ(enemy.events, (std::vector<Event>{{1, "ReachingPoint"},
                                                {3, "Standing"},
                                                {37, "shootSecondary"},
                                                {122, "shootSecondary"},
                                                {153, "GoingAway"},
                                                {239, "destroy"}}));
    ASSERT_EQ(after.size(), 240u);
    const struct {
        int update;
        double x, y, xVel, yVel;
    } rows[] = {
        {2, 1287, 200, -1.78, 0},            // -2 px a frame, then damped by 0.89
        {3, 1285, 200, -1.78, 0},            // crossed 1288: Standing from the next update
        {4, 1285, 200, 0, 0},                // paces the standing monster
        {13, 1285, 200, 0, 0},               // the 10th waiting update
        {14, 1285, 199.8, 0, -0.19},         // the first push, damped by 0.95
        {15, 1285, 199.41, 0, -0.3705},
        {37, 1285, 167.3128415323701, 0, -1.1656420766185023},  // the first shot
        {122, 1285, 242.74913455009542, 0, 1.8625432724952349}, // the second
        {153, 1285, 272.40429426982655, 0, 0.37978528650868},
        {154, 1285.8, 272.68407955633523, 0.712, 0.27418958077850636}, // 0.8 right, 0.1 up, 0.98
        {237, 1352.2, 68.02349883994285, 0.712, -3.9325988048936495},  // lower edge 84.02: stays
        {238, 1353, 63.990900035049194, 0.712, -3.9519468287957764},   // 79.99: gone next update
    };
    for (const auto& row : rows) {
        const Sample& sample = after[static_cast<std::size_t>(row.update)];
        EXPECT_NEAR(sample.x, row.x, 1e-6) << row.update;
        EXPECT_NEAR(sample.y, row.y, 1e-6) << row.update;
        EXPECT_NEAR(sample.xVel, row.xVel, 1e-9) << row.update;
        EXPECT_NEAR(sample.yVel, row.yVel, 1e-9) << row.update;
    }
}

TEST_F(SecondaryKeepAtDistanceFrontTest, ItsVerticalSpeedIsHeldWithinFourPxAFrame)
{
    for (const double speed : {10.0, -10.0}) {
        RecordingEnemy& enemy = spawn(EnemyStates::SEC_KEEP_DISTANCE_FRONT, 1289, 200);
        ASSERT_TRUE(runUntil(enemy, AnimationManager::IsStandingState));
        run(enemy, 1); // a waiting update: no push
        enemy.yVel = speed;
        const double y = enemy.yPos;
        run(enemy, 1);
        const double held = speed > 0 ? 4 : -4;
        EXPECT_NEAR(enemy.yPos, y + held, 1e-9) << speed;
        EXPECT_NEAR(enemy.yVel, held * 0.95, 1e-9) << speed;
    }
}

// Its rising exit ends on the first update on which its lower edge is more than 16 px above
// the view, wherever the view stands.
TEST_F(SecondaryKeepAtDistanceFrontTest, ItLeavesOnceItsLowerEdgeIsSixteenPxAboveTheView)
{
    RecordingEnemy& enemy = spawn(EnemyStates::SEC_KEEP_DISTANCE_FRONT, 1289, 200);
    ASSERT_TRUE(runUntil(enemy, AnimationManager::IsGoingAwayState));
    EXPECT_DOUBLE_EQ(enemy.yFriction, 0.95) << "Standing's friction until the exit's first update";
    view(VIEW_X, enemy.yPos + 16 + 16 - 0.01);
    run(enemy, 1);
    EXPECT_FALSE(enemy.destroy);
    EXPECT_DOUBLE_EQ(enemy.yFriction, 0.98);
    view(VIEW_X, enemy.yPos + 16 + 16 + 0.01);
    run(enemy, 1);
    EXPECT_TRUE(enemy.destroy);
}

} // namespace
} // namespace quakemor
