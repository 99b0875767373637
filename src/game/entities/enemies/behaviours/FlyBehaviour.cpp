/*
 * Runs a fly on two counters: one spaces the darts, the other counts them and ends the crossing.
 * Entering stops the enemy and clears the spacing, and each dart sets both speeds, then flips the
 * two direction flags for the next one.
 */
#include "entities/enemies/behaviours/FlyBehaviour.h"

#include "entities/enemies/Enemy.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"

namespace quakemor {

namespace {
constexpr int DART_INTERVAL = 15; ///< updates
constexpr int SHOOTING_DARTS = 4; ///< the next dart leaves the view
} // namespace

FlyBehaviour::FlyBehaviour(Level& owner, Enemy& driven, const Rules& rules)
    : EnemyBehaviour(owner, driven, Family::FlyAndMissile), rules_(rules)
{
}

void FlyBehaviour::whileEntering()
{
    tilt();
    enemy->xVel = 0.0;
    enemy->yVel = 0.0;
    timeOut();
    counter = 0;
}

void FlyBehaviour::whileReachingPoint()
{
    holdLevel();
    if (++counter == DART_INTERVAL) {
        dart();
    }
}

void FlyBehaviour::whileGoingAway() { risingExit(0.2, 0.8, 16); }

void FlyBehaviour::dart()
{
    const Dart& x = lastXPositive ? rules_.left : rules_.right;
    // Rounding comes before the factor: with spread 1, base 2 and factor -3, a draw of 0.4 gives
    // round(2.4) = 2 and a speed of -6.
    enemy->xVel = x.factor * platform::roundHalfUp(x.spread * platform::Random::Next() + x.base);
    const double y = rules_.ySpread * platform::Random::Next() + rules_.yBase;
    enemy->yVel = lastYPositive ? -y : y;
    counter = 0;
    ++shootCounter;
    if (shootCounter <= SHOOTING_DARTS) {
        // A dart outside the window still counts, so its shot is lost, not postponed.
        if (insideFiringWindow()) {
            enemy->shootSingle();
        }
    } else {
        timeOut();
    }
    lastXPositive = !lastXPositive;
    lastYPositive = !lastYPositive;
}

} // namespace quakemor
