#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BehaviourFixture.h"

namespace quakemor {
namespace {

using S = EnemyStates;

class FrontBehaviourTest : public BehaviourFixture {};

// The view stands at x 1000; an enemy born one px short of its stop line crosses it on its
// third update and stands from the fourth.
TEST_F(FrontBehaviourTest, StopsFiresOnceOnTheThirtiethStandingUpdateAndLeavesOnTheSixtieth)
{
    struct Case {
        std::string name;
        int index;
        double x;
        double heroDistance; ///< px from the enemy from this update on; 0: far away
        int heroArrives;
        std::vector<Event> events;
    };
    const std::vector<Case> cases = {
        {"normal, monster far", S::FRONT_NORMAL, 1289, 0, 0,
         {{1, "ReachingPoint"}, {3, "Standing"}, {33, "shootPrimary"}, {63, "GoingAway"}}},
        {"secondary stops 16 px further right", S::FRONT_SECONDARY, 1305, 0, 0,
         {{1, "ReachingPoint"}, {3, "Standing"}, {33, "shootSecondary"}, {63, "GoingAway"}}},
        {"monster arrives on the shot's update", S::FRONT_NORMAL, 1289, -175, 33,
         {{1, "ReachingPoint"}, {3, "Standing"}, {33, "GoingAway"}}},
        {"monster 176 px away does not count", S::FRONT_NORMAL, 1289, -176, 33,
         {{1, "ReachingPoint"}, {3, "Standing"}, {33, "shootPrimary"}, {63, "GoingAway"}}},
        {"monster just right of the enemy", S::FRONT_NORMAL, 1289, 175, 4,
         {{1, "ReachingPoint"}, {3, "Standing"}, {4, "GoingAway"}}},
        {"born left of the line", S::FRONT_NORMAL, 1100, 0, 0,
         {{1, "ReachingPoint"}, {2, "Standing"}, {32, "shootPrimary"}, {62, "GoingAway"}}},
    };
    for (const Case& c : cases) {
        RecordingEnemy& enemy = spawn(c.index, c.x, 200);
        hero->xPos = 0;
        const std::vector<Event> events = run(enemy, 64, [&](int update) {
            if (c.heroArrives != 0 && update >= c.heroArrives) {
                hero->xPos = enemy.xPos + c.heroDistance;
            }
        });
        EXPECT_EQ(events, c.events) << c.name;
    }
}

// Standing sets no speed: the -2 px a frame left from ReachingPoint dies away and the enemy
// holds its place in the world.
TEST_F(FrontBehaviourTest, StandingGlidesOnAboutSixteenPxAndHoldsItsPlace)
{
    RecordingEnemy& enemy = spawn(S::FRONT_NORMAL, 1289, 200);
    run(enemy, 3);
    const double stop = enemy.xPos;
    run(enemy, 55);
    EXPECT_EQ(enemy.currentState, AnimationManager::IsStandingState);
    EXPECT_NEAR(stop - enemy.xPos, 2 * 0.89 / 0.11, 0.05);
    EXPECT_EQ(enemy.yPos, 200);
}

} // namespace
} // namespace quakemor
