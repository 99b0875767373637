/*
 * Holds the per-level settings as a constant table and turns them into drop odds and special item
 * choices. For picks the row; the other two methods compute from that row and their arguments
 * alone.
 */
#include "levels/LevelVariant.h"

#include <algorithm>
#include <array>

#include "platform/core/Numbers.h"

namespace quakemor {

namespace {

using Rule = SpecialItemRule;

// Rows must stay in level order, as For finds them by position.
constexpr std::array<LevelVariant, 15> Variants{{
    {1, "Map1", 1.0, 1.0, Rule::AlwaysBomb, true, false},
    {2, "Map2", 1.0, 1.0, Rule::AlwaysBomb, true, false},
    {3, "Map3", 1.0, 1.0, Rule::AlwaysBomb, true, false},
    {4, "Map4", 1.0, 1.0, Rule::AlwaysBomb, true, false},
    {5, "Map5", 1.0, 1.0, Rule::AlwaysBomb, true, false},
    {6, "Map6", 1.0, 1.0, Rule::ThunderOrBomb, true, false},
    {7, "Map7", 1.0, 1.0, Rule::ThunderOrBomb, true, false},
    {8, "Map8", 1.0, 1.0, Rule::MagnetThunderOrBomb, true, false},
    {9, "Map9", 1.0, 1.0, Rule::MagnetThunderOrBomb, true, false},
    {10, "Map10", 1.0, 1.0, Rule::MagnetThunderOrBomb, true, false},
    {11, "Map11", 1.0, 1.0, Rule::MagnetThunderOrBomb, true, false},
    {12, "Map12", 2.0, 1.0, Rule::MagnetThunderOrBomb, true, false},
    {13, "Map13", 2.0, 1.0, Rule::MagnetThunderOrBomb, true, false},
    {14, "Map14", 2.0, 1.0, Rule::MagnetThunderOrBomb, true, false},
    // No enemy drops anything on the last level; its odds are kept for completeness.
    {15, "Map15", 2.0, 2.0, Rule::ThunderOrBomb, false, true},
}};

} // namespace

// A number out of range yields the first level's row instead of failing.
const LevelVariant& LevelVariant::For(int levelNumber)
{
    if (levelNumber < FIRST || levelNumber > LAST) {
        return Variants.front();
    }
    return Variants[static_cast<std::size_t>(levelNumber - FIRST)];
}

// With divisors of 1, energy 40 and three bonuses given or lying about, 60 / 3 makes 20. Rage 8
// less 3 special bonuses moves 5 of that over: energy 15, bonus 5.
LevelVariant::DropOdds LevelVariant::dropOdds(const DropInput& input) const
{
    const double missing = (100.0 - input.energy) / missingEnergyDivisor;
    // The lower bound of 1 prevents a division by zero before the first bonus.
    const int given = std::clamp(input.givenEnergyBonus + input.energyItems, 1, 20);
    double energy = missing / given;
    double bonus = 0.0;
    const double share = input.rage / rageDivisor - input.givenSpecialBonus;
    // Never a special item while a bomb lies about, the monster is nearly dead or already powered.
    if (!(input.bombItems > 0 || input.energy <= 10.0 || input.currentPower != Power::POWER_NONE)) {
        energy -= share;
        bonus = share;
    }
    return {std::max(energy, 0.0), std::max(bonus, 0.0)};
}

// A draw of 0.6 becomes 60: index 0 under ThunderOrBomb, 1 under MagnetThunderOrBomb. Exactly 75
// still gives 1.
int LevelVariant::specialItemIndex(double u) const
{
    const double r = platform::roundHalfUp(u * 100.0);
    switch (specialItem) {
    case Rule::AlwaysBomb:
        return 0;
    case Rule::ThunderOrBomb:
        return r > 70.0 ? 1 : 0;
    case Rule::MagnetThunderOrBomb:
        return r > 75.0 ? 2 : (r > 50.0 ? 1 : 0);
    }
    return 0;
}

} // namespace quakemor
