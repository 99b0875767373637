#pragma once

#include <array>
#include <vector>

namespace quakemor {

class Entity;

// A table-driven state machine over an entity's animation states: a (state, action) cell
// names the next state, or -1 for no transition. Entering a state calls the entity's hook.
class AnimationManager {
public:
    static constexpr int IsStandingState = 0;
    static constexpr int IsWalkingState = 1;
    static constexpr int IsGameOverState = 2;
    static constexpr int IsEnteringState = 3;
    static constexpr int IsReachingPointState = 4;
    static constexpr int IsGoingAwayState = 5;
    static constexpr int IsFallingState = 6;
    static constexpr int IsExplodingState = 7;
    static constexpr int IsRoaringState = 8;
    static constexpr int AmountState = 9;

    static constexpr int WalkAction = 0;
    static constexpr int StopAction = 1;
    static constexpr int GameOverAction = 2;
    static constexpr int TimeOutAction = 3;
    static constexpr int HitAction = 4;
    static constexpr int RoarAction = 5;
    static constexpr int AmountAction = 6;

    static constexpr int NO_TRANSITION = -1;

    explicit AnimationManager(Entity& owner);

    /// Writes one cell; a state or action out of range is ignored.
    void setRule(int state, int action, int nextState);
    /// Moves the entity to the cell's state and calls that state's hook; no rule, no change.
    void performAction(int action);
    /// Drops the table and the link to the entity; later actions are ignored.
    void destroy();

    std::vector<std::array<int, AmountAction>> animations; ///< AmountState rows
    Entity* entity;
};

} // namespace quakemor
