/*
 * Steers a two-part glide by its depth from the entry edge, so one set of thresholds serves both
 * directions and only setSpeed mirrors the climb or drop.
 */
#include "entities/enemies/behaviours/GlideBehaviour.h"

#include "entities/enemies/Enemy.h"
#include "levels/Camera.h"

namespace quakemor {

namespace {
constexpr double BIRTH_SHIFT = -120.0; ///< px; originalXPos keeps the placement
constexpr double MIDDLE = EnemyBehaviour::VIEW_HEIGHT / 2;
constexpr double EXIT_DEPTH = EnemyBehaviour::VIEW_HEIGHT + 32;
} // namespace

GlideBehaviour::GlideBehaviour(Level& owner, Enemy& driven, bool fromTop)
    : EnemyBehaviour(owner, driven, Family::PassThrough), downward_(fromTop ? 1.0 : -1.0)
{
    driven.xPos += BIRTH_SHIFT;
}

// The speed is chosen before the middle test, so the steeper glide starts after the shot.
void GlideBehaviour::whileReachingPoint()
{
    holdLevel();
    const double into = depth();
    if (into < 0) {
        setSpeed(0.0, 2.0);
    } else if (counter == -1) {
        setSpeed(1.0, 2.0);
    } else {
        setSpeed(2.5, 1.5);
    }
    // Counter changes even when no shot is fired, so passing the middle gives one chance at most.
    if (into > MIDDLE && counter == 0) {
        if (insideFiringWindow()) {
            enemy->shootSingle();
        }
        counter = -1;
    }
    if (into > EXIT_DEPTH) {
        timeOut();
    }
}

void GlideBehaviour::whileGoingAway() { removalExit(); }

double GlideBehaviour::depth() const
{
    const double fromTop = enemy->yPos - camera().y();
    // From the bottom with the camera at y 0, an enemy at y 250 has depth -10, still outside; at y
    // 100 it has 140, past the middle of 120.
    return downward_ > 0 ? fromTop : VIEW_HEIGHT - fromTop;
}

void GlideBehaviour::setSpeed(double x, double y)
{
    enemy->xVel = x;
    enemy->yVel = downward_ * y;
}

} // namespace quakemor
