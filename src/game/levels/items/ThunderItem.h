#pragma once

#include "entities/Hero.h"
#include "levels/items/PowerItemOf.h"

namespace quakemor {

/// Gives the monster the thunder power; frame 18 of ItemSprite.
using ThunderItem = PowerItemOf<Hero::POWER_THUNDER, 18>;

} // namespace quakemor
