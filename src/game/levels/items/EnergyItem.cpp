/*
 * Taking this item adds 20 energy to the hero; picture, pick-up test and expiry come from Item.
 */
#include "levels/items/EnergyItem.h"

#include "entities/Hero.h"

namespace quakemor {

namespace {
constexpr int FRAME = 16;
constexpr double ENERGY = 20.0;
} // namespace

EnergyItem::EnergyItem(Level& owner, double x, double y) : Item(owner, x, y, FRAME) {}

void EnergyItem::giveEffect(Hero& hero) { hero.addEnergy(ENERGY); }

} // namespace quakemor
