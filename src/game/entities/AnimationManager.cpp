/*
 * Runs an entity's animation states from a table with one row per state and one column per action.
 * setRule fills the cells; performAction looks up the cell for the entity's current state, stores
 * the new state in the entity and calls the matching hook. destroy empties the table, which both
 * methods test before they index it.
 */
#include "entities/AnimationManager.h"

#include "entities/Entity.h"

namespace quakemor {

namespace {
bool inRange(int value, int amount) { return value >= 0 && value < amount; }
} // namespace

AnimationManager::AnimationManager(Entity& owner) : entity(&owner)
{
    std::array<int, AmountAction> row{};
    row.fill(NO_TRANSITION);
    animations.assign(AmountState, row);
}

void AnimationManager::setRule(int state, int action, int nextState)
{
    if (animations.empty() || !inRange(state, AmountState) || !inRange(action, AmountAction)) {
        return;
    }
    animations[static_cast<std::size_t>(state)][static_cast<std::size_t>(action)] = nextState;
}

void AnimationManager::performAction(int action)
{
    if (entity == nullptr || animations.empty() || !inRange(action, AmountAction) ||
        !inRange(entity->currentState, AmountState)) {
        return;
    }
    const int next = animations[static_cast<std::size_t>(entity->currentState)][static_cast<std::size_t>(action)];
    // NO_TRANSITION fails this test, and so does an out-of-range nextState, which setRule stores
    // unchecked; the entity then keeps its state and no hook runs.
    if (!inRange(next, AmountState)) {
        return;
    }
    // Both fields are written before the hook runs: a hook may read them.
    entity->lastState = entity->currentState;
    entity->currentState = next;
    // A rule that leads back to the same state would run its hook again.
    switch (next) {
    case IsStandingState:
        entity->standingAnimation();
        break;
    case IsWalkingState:
        entity->walkingAnimation();
        break;
    case IsGameOverState:
        entity->gameOverAnimation();
        break;
    case IsEnteringState:
        entity->enteringAnimation();
        break;
    case IsReachingPointState:
        entity->reachingPointAnimation();
        break;
    case IsGoingAwayState:
        entity->goingAwayAnimation();
        break;
    case IsFallingState:
        entity->fallingAnimation();
        break;
    case IsExplodingState:
        entity->explodingAnimation();
        break;
    case IsRoaringState:
        entity->roarAnimation();
        break;
    default:
        break;
    }
}

void AnimationManager::destroy()
{
    animations.clear();
    entity = nullptr;
}

} // namespace quakemor
