#pragma once

#include "entities/Hero.h"
#include "levels/items/PowerItemOf.h"

namespace quakemor {

/// Gives the monster the magnet power, which pulls enemy bullets toward the fist; frame 19 of ItemSprite.
using MagnetItem = PowerItemOf<Hero::POWER_MAGNET, 19>;

} // namespace quakemor
