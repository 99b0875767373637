/*
 * Flies an enemy vertically at the fixed speed in its rules and calls timeOut() past the edge it
 * heads for.
 */
#include "entities/enemies/behaviours/VerticalBehaviour.h"

#include "entities/enemies/Enemy.h"
#include "levels/Camera.h"

namespace quakemor {

namespace {
constexpr double EXIT_MARGIN = 32.0; ///< px beyond the view's edge, measured at the centre
} // namespace

VerticalBehaviour::VerticalBehaviour(Level& owner, Enemy& driven, const Rules& rules)
    : EnemyBehaviour(owner, driven, Family::PassThrough), rules_(rules)
{
}

void VerticalBehaviour::whileReachingPoint()
{
    tilt();
    ++counter;
    if (rules_.shoots) {
        volley(counter);
    }
    enemy->yVel = rules_.ySpeed;
    if (pastExitLine()) {
        timeOut();
    }
}

void VerticalBehaviour::whileGoingAway() { removalExit(); }

// The sign of ySpeed picks the edge, so an enemy still waiting beyond the opposite edge is not
// timed out; a speed of 0 would get the bottom test.
bool VerticalBehaviour::pastExitLine() const
{
    if (rules_.ySpeed < 0) {
        return enemy->yPos < camera().y() - EXIT_MARGIN;
    }
    return enemy->yPos > camera().y() + VIEW_HEIGHT + EXIT_MARGIN;
}

} // namespace quakemor
