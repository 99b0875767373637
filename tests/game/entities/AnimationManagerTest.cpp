/*
 * Checks the table that turns a state and an action into a new state and then calls the matching
 * hook on its entity. The table writes currentState and lastState on the entity itself, and a
 * recording entity notes both inside each hook. The recorded text therefore shows which hook ran,
 * how often, and that the state had already moved by then.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/AnimationManager.h"
#include "entities/Entity.h"

namespace quakemor {
namespace {

using State = AnimationManager;

// An entity that writes down each hook it is sent to, with the two state fields it saw then.
class RecordingEntity final : public Entity {
public:
    RecordingEntity() : Entity(nullptr, 0, 0) {}

    void standingAnimation() override { note("standing"); }
    void walkingAnimation() override { note("walking"); }
    void gameOverAnimation() override { note("gameOver"); }
    void enteringAnimation() override { note("entering"); }
    void reachingPointAnimation() override { note("reachingPoint"); }
    void goingAwayAnimation() override { note("goingAway"); }
    void fallingAnimation() override { note("falling"); }
    void explodingAnimation() override { note("exploding"); }
    void roarAnimation() override { note("roar"); }

    std::vector<std::string> hooks;

private:
    void note(const std::string& hook)
    {
        // Reads the fields at the moment of the call: "walking 0->1" can appear only if both were
        // updated before the hook.
        hooks.push_back(hook + " " + std::to_string(lastState) + "->" + std::to_string(currentState));
    }
};

TEST(AnimationManagerTest, AFreshTableIgnoresEveryAction)
{
    RecordingEntity entity;
    EXPECT_EQ(entity.currentState, State::IsStandingState) << "an entity starts standing";
    AnimationManager table(entity);
    ASSERT_EQ(table.animations.size(), static_cast<std::size_t>(State::AmountState));
    for (const auto& row : table.animations) {
        for (int cell : row) {
            // -1 marks a pair with no rule. State 0 is a real target, so zero could not serve for
            // this.
            EXPECT_EQ(cell, -1);
        }
    }
    for (int action = 0; action < State::AmountAction; ++action) {
        table.performAction(action);
    }
    EXPECT_EQ(entity.currentState, 0);
    EXPECT_EQ(entity.lastState, 0);
    EXPECT_TRUE(entity.hooks.empty());
}

TEST(AnimationManagerTest, ARuleMovesTheStateThenCallsTheNewStatesHookOnce)
{
    RecordingEntity entity;
    AnimationManager table(entity);
    table.setRule(State::IsStandingState, State::WalkAction, State::IsWalkingState);
    table.setRule(State::IsWalkingState, State::RoarAction, State::IsRoaringState);
    table.setRule(State::IsRoaringState, State::TimeOutAction, State::IsStandingState);
    table.setRule(State::IsRoaringState, State::RoarAction, State::IsRoaringState);

    struct Step {
        int action;
        int state, last;
        std::vector<std::string> hooks; ///< called by this action
    };
    // The steps build on each other. lastState moves along with a rule alone, so an action without
    // one keeps both fields. A rule back to its own state does count: the second roar turns 1->8
    // into 8->8. Actions outside the table, 99 and -1, are ignored.
    const std::vector<Step> steps = {
        {State::WalkAction, 1, 0, {"walking 0->1"}},
        {State::RoarAction, 8, 1, {"roar 1->8"}},
        {State::WalkAction, 8, 1, {}},            // no rule while roaring: nothing changes
        {State::RoarAction, 8, 8, {"roar 8->8"}}, // a rule back to its own state runs the hook again
        {State::TimeOutAction, 0, 8, {"standing 8->0"}},
        {State::HitAction, 0, 8, {}},
        {99, 0, 8, {}},
        {-1, 0, 8, {}},
    };
    for (const Step& s : steps) {
        // Cleared per step, so the comparison also catches a hook that was called twice.
        entity.hooks.clear();
        table.performAction(s.action);
        EXPECT_EQ(entity.currentState, s.state) << s.action;
        EXPECT_EQ(entity.lastState, s.last) << s.action;
        EXPECT_EQ(entity.hooks, s.hooks) << s.action;
    }
}

TEST(AnimationManagerTest, EveryStateCallsItsOwnHookAndDestroyEndsTheTable)
{
    RecordingEntity entity;
    AnimationManager table(entity);
    for (int state = 0; state < State::AmountState; ++state) {
        // Links the states into a ring in which one action visits them all; the remainder sends
        // the last state, 8, back to 0.
        table.setRule(state, State::HitAction, (state + 1) % State::AmountState);
    }
    table.setRule(State::AmountState, State::HitAction, 0); // out of range: ignored
    for (int i = 0; i < State::AmountState; ++i) {
        table.performAction(State::HitAction);
    }
    // Starts with "walking" because the initial standing state is not entered by a rule. Its hook
    // comes last, when the ring closes.
    EXPECT_EQ(entity.hooks, (std::vector<std::string>{"walking 0->1", "gameOver 1->2", "entering 2->3",
                                                      "reachingPoint 3->4", "goingAway 4->5", "falling 5->6",
                                                      "exploding 6->7", "roar 7->8", "standing 8->0"}));

    table.destroy();
    EXPECT_EQ(table.entity, nullptr);
    EXPECT_TRUE(table.animations.empty());
    table.performAction(State::HitAction);
    // Under the old rules this action would have moved the state to 1. The table let go of the
    // entity, which belongs to the test and stays usable.
    EXPECT_EQ(entity.currentState, 0);
}

} // namespace
} // namespace quakemor
