/*
 * Checks the rules LevelVariant::For hands out for a level: layout name, boss, item drops, drop
 * odds and choice of special item. The lookup is tried from 1 to 15 and one step past both ends.
 * The two rule tests feed tables of worked cases to a variant directly; the random draw is passed
 * in as a number, so nothing here depends on chance or on a built level.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/LevelVariant.h"

namespace quakemor {
namespace {

TEST(LevelVariantTest, FifteenRowsEachWithItsLayoutAndOnlyTheLastWithTheBoss)
{
    for (int n = 1; n <= 15; ++n) {
        const LevelVariant& variant = LevelVariant::For(n);
        EXPECT_EQ(variant.number, n);
        EXPECT_EQ(std::string(variant.layoutName), "Map" + std::to_string(n));
        EXPECT_EQ(variant.bossTrigger, n == 15) << n;
        EXPECT_EQ(variant.dropsItems, n != 15) << n;
    }
    // A number off either end falls back to the first row.
    EXPECT_EQ(LevelVariant::For(0).number, 1);
    EXPECT_EQ(LevelVariant::For(16).number, 1);
}

TEST(LevelVariantTest, DropOdds)
{
    using Input = LevelVariant::DropInput;
    struct Case {
        const char* what;
        int level;
        Input input;
        double energy;
        double bonus;
    };
    const auto with = [](double energy, double rage, int given, int special, int energyItems, int bombs,
                         int power = 1) {
        Input in;
        in.energy = energy;
        in.rage = rage;
        in.givenEnergyBonus = given;
        in.givenSpecialBonus = special;
        in.energyItems = energyItems;
        in.bombItems = bombs;
        in.currentPower = static_cast<Power>(power);
        return in;
    };
    // Energy odds start from the lack, 100 - energy, shared over given plus lying items: 60 / (1 +
    // 2) = 20. The bonus is rage less specials given, 30 - 2 = 28, and is taken off the energy
    // odds, 50 - 28 = 22. The subtraction comes before the floor: rage 1 with 5 given makes -4, so
    // energy rises to 54 while the bonus reads 0.
    const std::vector<Case> cases = {
        {"full energy, no rage: no drop", 1, with(100, 0, 0, 0, 0, 0), 0, 0},
        {"40 energy, nothing given", 3, with(40, 0, 0, 0, 0, 0), 60, 0},
        {"the same on level 13 is halved", 13, with(40, 0, 0, 0, 0, 0), 30, 0},
        {"levels 12 and 14 halve too, 11 does not", 12, with(40, 0, 0, 0, 0, 0), 30, 0},
        {"level 11", 11, with(40, 0, 0, 0, 0, 0), 60, 0},
        {"shared out over given and lying items", 2, with(40, 0, 1, 0, 2, 0), 20, 0},
        {"25 given: the divisor stops at 20", 2, with(0, 0, 25, 0, 0, 0), 5, 0},
        {"rage 30, two specials given", 4, with(50, 30, 0, 2, 0, 0), 22, 28},
        {"a bomb lies about: no special", 4, with(50, 30, 0, 2, 0, 1), 50, 0},
        {"energy 10: no special whatever the rage", 4, with(10, 300, 0, 0, 0, 0), 90, 0},
        {"a power is on: no special", 4, with(50, 30, 0, 0, 0, 0, 3), 50, 0},
        {"rage beyond the lack: energy floors at 0", 4, with(90, 50, 0, 0, 0, 0), 0, 50},
        {"more specials given than rage: bonus floors at 0", 4, with(50, 1, 0, 5, 0, 0), 54, 0},
        {"no cap above 100", 4, with(11, 150, 0, 0, 0, 0), 0, 150},
    };
    for (const Case& c : cases) {
        const LevelVariant::DropOdds odds = LevelVariant::For(c.level).dropOdds(c.input);
        EXPECT_DOUBLE_EQ(odds.energy, c.energy) << c.what;
        EXPECT_DOUBLE_EQ(odds.bonus, c.bonus) << c.what;
    }
}

TEST(LevelVariantTest, SpecialItemByLevelAndDraw)
{
    struct Case {
        int level;
        double u;
        int item;
    };
    // The draw becomes a rounded percentage that must exceed the level's limit: on level 6, 0.7049
    // gives 70 and stays item 0, 0.7051 gives 71 and yields item 1.
    const std::vector<Case> cases = {
        {1, 0.99, 0},  {5, 0.99, 0},                                       // always a bomb
        {6, 0.7051, 1}, {6, 0.7049, 0}, {7, 0.71, 1},                      // 70.51 rounds to 71
        {8, 0.7551, 2}, {8, 0.754, 1}, {11, 0.5051, 1}, {14, 0.504, 0}, {10, 0.0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelVariant::For(c.level).specialItemIndex(c.u), c.item) << c.level << " " << c.u;
    }
}

} // namespace
} // namespace quakemor
