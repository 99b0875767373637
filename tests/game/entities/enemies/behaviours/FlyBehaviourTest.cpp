#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BehaviourFixture.h"

namespace quakemor {
namespace {

using S = EnemyStates;

class FlyBehaviourTest : public BehaviourFixture {};

// Darts on ReachingPoint updates 15, 30, 45, 60 and 75, that is updates 16 to 76. With every
// draw 0 a FlyNormal fly darts -6, +2, -6, +2 px a frame, which carries it about 7.5 times
// that far: placed at 1360 it darts at about 1360, 1315, 1330 and 1285.
TEST_F(FlyBehaviourTest, FiresAtItsFirstFourDartsInsideTheWindowAndLeavesAtTheFifth)
{
    struct Case {
        std::string name;
        int index;
        double x;
        double draw;
        std::vector<Event> events;
    };
    const std::vector<Case> cases = {
        {"normal, inside the window", S::FLY_NORMAL, 1100, 0.5,
         {{1, "ReachingPoint"}, {16, "shootSingle"}, {31, "shootSingle"}, {46, "shootSingle"}, {61, "shootSingle"},
          {76, "GoingAway"}}},
        {"normal, in and out of the window", S::FLY_NORMAL, 1360, 0,
         {{1, "ReachingPoint"}, {31, "shootSingle"}, {61, "shootSingle"}, {76, "GoingAway"}}},
        {"boss", S::FLY_BOSS, 1100, 0.5,
         {{1, "ReachingPoint"}, {16, "shootSingle"}, {31, "shootSingle"}, {46, "shootSingle"}, {61, "shootSingle"},
          {76, "GoingAway"}}},
    };
    for (const Case& c : cases) {
        script({c.draw});
        RecordingEnemy& enemy = spawn(c.index, c.x, 200);
        EXPECT_EQ(run(enemy, 76), c.events) << c.name;
    }
}

// A dart's speeds are set once, so the fly moves by exactly them in the dart's update; x is
// drawn before y.
TEST_F(FlyBehaviourTest, DartSpeedsFollowTheDraws)
{
    struct Dart {
        double x, y;
    };
    struct Case {
        std::string name;
        int index;
        std::vector<double> draws;
        std::vector<Dart> darts;
    };
    const std::vector<Case> cases = {
        {"normal, low draws", S::FLY_NORMAL, {0.49, 0.0, 0.4999, 0.0}, {{-6, -2}, {2, 2}}},
        {"normal, high draws", S::FLY_NORMAL, {0.5, 0.999, 0.5, 0.999, 0.5, 0.5}, {{-9, -2.999}, {3, 2.999}, {-9, -2.5}}},
        {"boss: always left", S::FLY_BOSS, {0.2499, 0.0, 0.25, 0.5, 0.75, 0.999, 0.999, 0.25},
         {{-4, -3}, {-5, 4}, {-6, -4.998}, {-6, 3.5}}},
    };
    for (const Case& c : cases) {
        script(c.draws);
        RecordingEnemy& enemy = spawn(c.index, 1100, 200);
        run(enemy, 15);
        for (const Dart& dart : c.darts) {
            const double x = enemy.xPos;
            const double y = enemy.yPos;
            run(enemy, 1);
            EXPECT_NEAR(enemy.xPos - x, dart.x, 1e-9) << c.name;
            EXPECT_NEAR(enemy.yPos - y, dart.y, 1e-9) << c.name;
            run(enemy, 14);
        }
    }
}

} // namespace
} // namespace quakemor
