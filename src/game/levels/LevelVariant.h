#pragma once

#include "entities/Power.h"

namespace quakemor {

// The special item a fallen enemy drops, by level.
enum class SpecialItemRule {
    AlwaysBomb,
    ThunderOrBomb,       ///< thunder above 70 of 100, else bomb
    MagnetThunderOrBomb, ///< magnet above 75, thunder above 50, else bomb
};

// What sets one level apart from the others: its layout, its item-drop odds and, on the last
// level, the boss trigger. The fifteen levels are the rows of one table.
struct LevelVariant {
    int number;
    const char* layoutName;        ///< "Map1" to "Map15"
    double missingEnergyDivisor;   ///< the lacking energy counts 1 / this toward an energy drop
    double rageDivisor;            ///< the rage counts 1 / this toward a special drop
    SpecialItemRule specialItem;
    bool dropsItems;               ///< false: no enemy drops anything here
    bool bossTrigger;              ///< the monster is held at x 240 and the boss comes in

    static constexpr int FIRST = 1;
    static constexpr int LAST = 15;

    /// The row of a level; a number outside 1..15 gives level 1's.
    static const LevelVariant& For(int levelNumber);

    /// What the drop odds read of the monster, the items and the drops so far.
    struct DropInput {
        double energy = 100.0;
        double rage = 0.0;
        Power currentPower = Power::POWER_NONE;
        int givenEnergyBonus = 0;
        int givenSpecialBonus = 0;
        int energyItems = 0; ///< energy items lying in the level
        int bombItems = 0;   ///< bomb items lying in the level
    };
    struct DropOdds {
        double energy; ///< percent
        double bonus;  ///< percent
    };

    DropOdds dropOdds(const DropInput& input) const;
    /// The special item for a uniform draw u in [0, 1): 0 bomb, 1 thunder, 2 magnet.
    int specialItemIndex(double u) const;
};

} // namespace quakemor
