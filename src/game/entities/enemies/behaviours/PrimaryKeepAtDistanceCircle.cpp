#include "entities/enemies/behaviours/PrimaryKeepAtDistanceCircle.h"

#include <cmath>
#include <numbers>

#include "entities/enemies/Enemy.h"
#include "levels/Camera.h"

namespace quakemor {

namespace {
constexpr double CENTRE_X = EnemyBehaviour::VIEW_WIDTH - 56; ///< px right of the camera's left edge
constexpr double RADIUS = 24.0;
constexpr double TURN_STEP = 0.1; ///< radians an update
constexpr int UPDATES_BETWEEN_SHOTS = 6; ///< the 7th fires
} // namespace

PrimaryKeepAtDistanceCircle::PrimaryKeepAtDistanceCircle(Level& owner, Enemy& driven)
    : EnemyBehaviour(owner, driven, Family::StopAndLeave)
{
}

void PrimaryKeepAtDistanceCircle::whileReachingPoint()
{
    if (approach(-2.0, CENTRE_X)) {
        refPosY = enemy->yPos;
        sinCounter = 0.0;
    }
}

// The circle starts at its lowest point, where the enemy arrived, and runs right and up first.
void PrimaryKeepAtDistanceCircle::whileStanding()
{
    tilt();
    sinCounter += TURN_STEP;
    enemy->xPos = camera().x() + CENTRE_X + RADIUS * std::sin(sinCounter);
    enemy->yPos = refPosY - RADIUS + RADIUS * std::cos(sinCounter);
    if (sinCounter > 2 * std::numbers::pi) {
        timeOut();
    } else if (sinCounter > std::numbers::pi / 2 && ++counter > UPDATES_BETWEEN_SHOTS) {
        counter = 0;
        enemy->shootSingle();
    }
}

void PrimaryKeepAtDistanceCircle::whileGoingAway() { risingExit(0.1, 0.4, 16); }

} // namespace quakemor
