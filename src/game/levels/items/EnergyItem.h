#pragma once

#include "levels/items/Item.h"

namespace quakemor {

// Twenty energy for the monster; only enemies drop it. Frame 16 of ItemSprite.
class EnergyItem final : public Item {
public:
    EnergyItem(Level& owner, double x, double y);

protected:
    void giveEffect(Hero& hero) override;
};

} // namespace quakemor
