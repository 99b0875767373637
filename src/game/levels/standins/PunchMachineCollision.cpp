/*
 * The first punch sets the level's multiplier: 4 up to level 2, later a random 1 to 4, so a draw
 * of 0.6 gives 3.
 */
#include "levels/standins/PunchMachineCollision.h"

#include "levels/Level.h"
#include "platform/core/Random.h"

namespace quakemor {

void PunchMachineCollision::hitPunch(double)
{
    if (punched || level == nullptr) {
        return;
    }
    punched = true;
    const int levelNumber = level->levelNumber();
    level->MULTIPLIER = levelNumber <= 2 ? 4 : 1 + static_cast<int>(platform::Random::Next() * 4.0);
}

} // namespace quakemor
