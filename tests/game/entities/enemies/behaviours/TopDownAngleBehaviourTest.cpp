#include <gtest/gtest.h>

#include <vector>

#include "BehaviourFixture.h"

namespace quakemor {
namespace {

class TopDownAngleBehaviourTest : public BehaviourFixture {};

// Placed at 1460, born at 1300: its x speed grows by 0.04 px a frame each update, so it
// is past camera x + 352 on its 52nd ReachingPoint update, before its first shot.
TEST_F(TopDownAngleBehaviourTest, LeavesThirtyTwoPxPastTheRightEdge)
{
    RecordingEnemy& enemy = spawn(EnemyStates::TOP_DOWN_ANGLE, 1460, 150);
    EXPECT_EQ(run(enemy, 100), (std::vector<Event>{{1, "ReachingPoint"}, {53, "GoingAway"}, {54, "destroy"}}));
}

// A view that keeps the enemy 330 px right of its left edge: outside the firing window, short
// of the exit line. It fires all the same, and its curve runs from sinking at 2.475 px a frame
// to a level flight at 4 px.
TEST_F(TopDownAngleBehaviourTest, FiresOnItsSixtiethSeventyFifthAndNinetiethUpdateWhereverItIs)
{
    RecordingEnemy& enemy = spawn(EnemyStates::TOP_DOWN_ANGLE, 1460, 150);
    struct Move {
        double x, y;
    };
    std::vector<Move> moves;
    const std::vector<Event> events = run(enemy, 110, [&](int) {
        view(enemy.xPos - 330, VIEW_Y);
        moves.push_back({enemy.xPos, enemy.yPos});
    });
    EXPECT_EQ(events, (std::vector<Event>{
                          {1, "ReachingPoint"}, {61, "shootSingle"}, {76, "shootSingle"}, {91, "shootSingle"}}));
    ASSERT_EQ(moves.size(), 110u);
    EXPECT_NEAR(moves[2].x - moves[1].x, 0.04, 1e-9);
    EXPECT_NEAR(moves[2].y - moves[1].y, 2.475, 1e-9);
    EXPECT_NEAR(moves[109].x - moves[108].x, 4, 1e-9);
    EXPECT_EQ(moves[109].y, moves[108].y);
}

} // namespace
} // namespace quakemor
