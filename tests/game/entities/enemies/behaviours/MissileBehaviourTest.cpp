#include <gtest/gtest.h>

#include <vector>

#include "BehaviourFixture.h"

namespace quakemor {
namespace {

class MissileBehaviourTest : public BehaviourFixture {};

// Born at 1258 and flying left at 1 px a frame: x 1255 on update 5 is the first left of
// camera x + 256.
TEST_F(MissileBehaviourTest, RunsLeftToItsLineThenRisesOutWithoutFiring)
{
    RecordingEnemy& enemy = spawn(EnemyStates::MISSILE, 1258, 150);
    const std::vector<Event> events = run(enemy, 500);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], (Event{1, "ReachingPoint"}));
    EXPECT_EQ(events[1], (Event{5, "GoingAway"}));
    EXPECT_EQ(events[2].what, "destroy");
}

} // namespace
} // namespace quakemor
