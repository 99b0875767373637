#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BehaviourFixture.h"

namespace quakemor {
namespace {

using S = EnemyStates;

class VerticalBehaviourTest : public BehaviourFixture {};

// The view's top is at y 100: the rising ones leave once their centre is above y 68, the
// sinking ones once it is below y 372. ReachingPoint update n is update n + 1.
TEST_F(VerticalBehaviourTest, CrossesAtTwoPxAFrameFiringOnTheSixtiethSeventyFifthAndNinetiethUpdate)
{
    struct Case {
        std::string name;
        int index;
        double y;
        std::vector<Event> events;
    };
    const std::vector<Case> cases = {
        {"rises for 101 updates", S::DOWN_UP, 268,
         {{1, "ReachingPoint"}, {61, "shootSingle"}, {76, "shootSingle"}, {91, "shootSingle"}, {103, "GoingAway"},
          {104, "destroy"}}},
        {"rises without firing", S::DOWN_UP_NO_SHOOT, 268, {{1, "ReachingPoint"}, {103, "GoingAway"}, {104, "destroy"}}},
        {"sinks out after 80 updates: two shots", S::UP_DOWN, 216,
         {{1, "ReachingPoint"}, {61, "shootSingle"}, {76, "shootSingle"}, {81, "GoingAway"}, {82, "destroy"}}},
        {"sinks without firing", S::UP_DOWN_NO_SHOOT, 216, {{1, "ReachingPoint"}, {81, "GoingAway"}, {82, "destroy"}}},
        {"born past its exit line", S::DOWN_UP, 67, {{1, "ReachingPoint"}, {2, "GoingAway"}, {3, "destroy"}}},
        {"on its exit line", S::UP_DOWN, 372, {{1, "ReachingPoint"}, {3, "GoingAway"}, {4, "destroy"}}},
    };
    for (const Case& c : cases) {
        RecordingEnemy& enemy = spawn(c.index, 1200, c.y);
        EXPECT_EQ(run(enemy, 200), c.events) << c.name;
        EXPECT_EQ(enemy.xPos, 1200) << c.name;
        EXPECT_EQ(enemy.body->GetAngle(), 0.0f) << c.name;
    }
}

} // namespace
} // namespace quakemor
