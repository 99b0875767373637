#include "entities/enemies/behaviours/TankBehaviour.h"

#include <box2d/box2d.h>

#include "entities/enemies/Enemy.h"
#include "levels/Camera.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"

namespace quakemor {

namespace {
constexpr int SHOT_COUNT = 30;     ///< the timer fires when it reaches this
constexpr int SHOTS_IN_A_PAIR = 2;
constexpr int LONG_PAUSE = 90;     ///< timer updates below zero after a pair
constexpr double SHORT_PAUSE = 30; ///< the pause inside a pair is up to this many updates
constexpr double DRIVE_RANGE = 288; ///< px right of the birth x
constexpr double DRIVE_LINE = EnemyBehaviour::VIEW_WIDTH - 32;
constexpr float DRIVE_SPEED = 1.0f; ///< m/s, 1 px a frame
} // namespace

TankBehaviour::TankBehaviour(Level& owner, Enemy& driven, bool drives)
    : EnemyBehaviour(owner, driven, Family::Tank), drives_(drives)
{
}

// The body's angle is not touched.
void TankBehaviour::whileEntering() { timeOut(); }

void TankBehaviour::whileStanding()
{
    if (drives_ && enemy->body != nullptr) {
        enemy->body->SetAwake(true);
    }
    fireTimer();
    if (drives_) {
        drive();
    }
}

// Whether a call makes a shot is the kind's: it makes none once LOCK_SHOOTING is set.
void TankBehaviour::fireTimer()
{
    if (!insideFiringWindow() || ++counter != SHOT_COUNT) {
        return;
    }
    if (++counter2 == SHOTS_IN_A_PAIR) {
        counter = -LONG_PAUSE;
        counter2 = 0;
    } else {
        counter = -platform::truncateToInt(SHORT_PAUSE * platform::Random::Next());
    }
    enemy->shootPrimary();
}

void TankBehaviour::drive()
{
    b2Body* body = enemy->body;
    if (body == nullptr || enemy->xPos >= enemy->originalXPos + DRIVE_RANGE) {
        return;
    }
    if (enemy->xPos < camera().x() + DRIVE_LINE) {
        body->SetLinearVelocity(b2Vec2(DRIVE_SPEED, body->GetLinearVelocity().y));
    }
    if (!enemy->LOCK_SHOOTING) {
        holdLevel();
    }
}

} // namespace quakemor
