/*
 * Steers a curved flight from one growing counter, then calls timeOut() past the right exit line.
 */
#include "entities/enemies/behaviours/TopDownAngleBehaviour.h"

#include <algorithm>

#include "entities/enemies/Enemy.h"
#include "levels/Camera.h"

namespace quakemor {

namespace {
constexpr double BIRTH_SHIFT = -160.0; ///< px; originalXPos keeps the placement
constexpr double EXIT_LINE = EnemyBehaviour::VIEW_WIDTH + 32;
} // namespace

TopDownAngleBehaviour::TopDownAngleBehaviour(Level& owner, Enemy& driven)
    : EnemyBehaviour(owner, driven, Family::PassThrough)
{
    driven.xPos += BIRTH_SHIFT;
}

void TopDownAngleBehaviour::whileReachingPoint()
{
    tilt();
    velCounter += 0.05;
    ++counter;
    volley(counter);
    // After 100 updates velCounter is about 5: the sinking speed reaches 0 just as the x speed
    // reaches 4. Without the lower bound the enemy would start to climb.
    enemy->yVel = std::max(0.0, 2.5 - velCounter / 2);
    enemy->xVel = std::min(4.0, 0.8 * velCounter);
    if (enemy->xPos > camera().x() + EXIT_LINE) {
        timeOut();
    }
}

void TopDownAngleBehaviour::whileGoingAway() { removalExit(); }

} // namespace quakemor
