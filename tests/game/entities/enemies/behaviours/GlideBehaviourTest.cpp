#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BehaviourFixture.h"

namespace quakemor {
namespace {

using S = EnemyStates;

class GlideBehaviourTest : public BehaviourFixture {};

// The view is (1000, 100) to (1320, 340). Placed 20 px above the top, a TopAngle enemy drops
// for 10 updates, glides at (2.5, 1.5) for 81 to the middle height (fires on update 93), then
// at (1, 2) until its centre is below y 372; the BottomAngle one is its mirror image.
TEST_F(GlideBehaviourTest, DropsInGlidesToTheMiddleFiresOnceAndLeavesByASteeperGlide)
{
    struct Case {
        std::string name;
        int index;
        double x, y; ///< placement; born 120 px further left
        std::vector<Event> events;
    };
    const std::vector<Case> cases = {
        {"from the top, inside the window at the middle", S::TOP_ANGLE, 1220, 80,
         {{1, "ReachingPoint"}, {93, "shootSingle"}, {169, "GoingAway"}, {170, "destroy"}}},
        {"at x 1332 at the middle: no shot, the same steeper glide", S::TOP_ANGLE, 1250, 80,
         {{1, "ReachingPoint"}, {169, "GoingAway"}, {170, "destroy"}}},
        {"from the bottom", S::BOTTOM_ANGLE, 1220, 360,
         {{1, "ReachingPoint"}, {93, "shootSingle"}, {169, "GoingAway"}, {170, "destroy"}}},
        {"bottom, placed above the middle: fires at once", S::BOTTOM_ANGLE, 1220, 160,
         {{1, "ReachingPoint"}, {2, "shootSingle"}, {49, "GoingAway"}, {50, "destroy"}}},
    };
    for (const Case& c : cases) {
        RecordingEnemy& enemy = spawn(c.index, c.x, c.y);
        EXPECT_EQ(run(enemy, 300), c.events) << c.name;
        EXPECT_EQ(enemy.body->GetAngle(), 0.0f) << c.name;
    }
}

// Speeds in px a frame on each ReachingPoint update of a BottomAngle enemy placed above the
// middle height: the steeper glide starts on the update after the shot.
TEST_F(GlideBehaviourTest, TheSteeperGlideStartsOnTheUpdateAfterTheShot)
{
    RecordingEnemy& enemy = spawn(S::BOTTOM_ANGLE, 1220, 160);
    run(enemy, 1);
    struct Move {
        double x, y;
    };
    for (const Move& move : std::vector<Move>{{2.5, -1.5}, {1, -2}, {1, -2}}) {
        const double x = enemy.xPos;
        const double y = enemy.yPos;
        run(enemy, 1);
        EXPECT_NEAR(enemy.xPos - x, move.x, 1e-9);
        EXPECT_NEAR(enemy.yPos - y, move.y, 1e-9);
    }
}

} // namespace
} // namespace quakemor
