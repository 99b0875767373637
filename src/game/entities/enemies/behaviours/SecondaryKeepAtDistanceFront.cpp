#include "entities/enemies/behaviours/SecondaryKeepAtDistanceFront.h"

#include <algorithm>

#include "Utils.h"
#include "entities/Hero.h"
#include "entities/enemies/Enemy.h"
#include "levels/Level.h"

namespace quakemor {

namespace {
constexpr double TURNING_LINE = 16.0;   ///< px above, then below, the birth height
constexpr double PUSH = 0.2;            ///< px a frame, each update short of the line
constexpr double MAX_Y_SPEED = 4.0;
constexpr double STANDING_Y_FRICTION = 0.95;
constexpr double SLOW_PACE = 0.8;
constexpr int WAITING_UPDATES = 10;     ///< at the start of each phase
constexpr int SHOT_UPDATE = 10;         ///< of those beyond the line
constexpr int PHASE_UPDATES = 40;       ///< beyond the line; the next one ends the phase
} // namespace

SecondaryKeepAtDistanceFront::SecondaryKeepAtDistanceFront(Level& owner, Enemy& driven)
    : EnemyBehaviour(owner, driven, Family::StopAndLeave)
{
}

void SecondaryKeepAtDistanceFront::whileReachingPoint() { approach(-2.0, VIEW_WIDTH - 32); }

void SecondaryKeepAtDistanceFront::whileStanding()
{
    tilt();
    // The monster's xVel is per second; per frame it walks xVel / m_scale.
    enemy->xVel = level->hero->xVel / Utils::m_scale * (SLOW_DOWN ? SLOW_PACE : 1.0);
    enemy->yFriction = STANDING_Y_FRICTION;
    if (++counter > WAITING_UPDATES) {
        if (REACH_UP_POINT) {
            if (enemy->yPos < enemy->originalYPos - TURNING_LINE) {
                if (beyondLine()) {
                    counter = 0;
                    counter2 = 0;
                    REACH_UP_POINT = false;
                    REACH_DOWN_POINT = true;
                }
            } else {
                enemy->yVel -= PUSH;
            }
        } else if (REACH_DOWN_POINT) {
            if (enemy->yPos > enemy->originalYPos + TURNING_LINE) {
                if (beyondLine()) {
                    counter = 0;
                    timeOut();
                }
            } else {
                enemy->yVel += PUSH;
            }
        }
    }
    enemy->yVel = std::clamp(enemy->yVel, -MAX_Y_SPEED, MAX_Y_SPEED);
}

void SecondaryKeepAtDistanceFront::whileGoingAway()
{
    enemy->yFriction = 0.98;
    risingExit(0.1, 0.8, 16);
}

bool SecondaryKeepAtDistanceFront::beyondLine()
{
    ++counter2;
    SLOW_DOWN = false;
    if (counter2 == SHOT_UPDATE) {
        enemy->shootSecondary();
    } else if (counter2 < SHOT_UPDATE) {
        SLOW_DOWN = true;
    } else if (counter2 > PHASE_UPDATES) {
        return true;
    }
    return false;
}

} // namespace quakemor
