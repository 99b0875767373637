#pragma once

namespace quakemor {

// The power-up the punch machine stores in the save slot (game variable 30) for the HUD to
// spend, three uses at a time: the level's multiplier. Saved as these integers, so their
// values never change.
enum class PowerUp : int {
    UsedUp = -1,  ///< the last use was spent
    None = 0,     ///< a new slot: nothing stored yet
    Bomb = 1,     ///< the monster's bomb power
    Energy = 2,   ///< +100 energy; a use at full energy is given back
    Thunder = 3,  ///< the monster's thunder power
    MegaFire = 4,
};

} // namespace quakemor
