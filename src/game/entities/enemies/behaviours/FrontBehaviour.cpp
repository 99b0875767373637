#include "entities/enemies/behaviours/FrontBehaviour.h"

#include <cmath>

#include "entities/Hero.h"
#include "entities/enemies/Enemy.h"
#include "levels/Level.h"

namespace quakemor {

namespace {
constexpr double SPEED = -2.0;           ///< px a frame
constexpr int SHOT_UPDATE = 30;          ///< of Standing
constexpr int STANDING_UPDATES = 60;
constexpr double MONSTER_DISTANCE = 176; ///< px either side: nearer, the enemy leaves
} // namespace

FrontBehaviour::FrontBehaviour(Level& owner, Enemy& driven, const Rules& rules)
    : EnemyBehaviour(owner, driven, Family::StopAndLeave), rules_(rules)
{
}

void FrontBehaviour::whileReachingPoint() { approach(SPEED, rules_.stopLine); }

// No speed is set: the glide left from ReachingPoint dies away under the friction.
void FrontBehaviour::whileStanding()
{
    tilt();
    ++counter;
    // Leaving comes first, so a monster arriving on the shot's update sends it away unfired.
    if (counter >= STANDING_UPDATES || std::abs(level->hero->xPos - enemy->xPos) < MONSTER_DISTANCE) {
        counter = 0;
        timeOut();
    } else if (counter == SHOT_UPDATE) {
        if (rules_.shot == Shot::Primary) {
            enemy->shootPrimary();
        } else {
            enemy->shootSecondary();
        }
    }
}

void FrontBehaviour::whileGoingAway() { risingExit(0.1, 0.5, 16); }

} // namespace quakemor
