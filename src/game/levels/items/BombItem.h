#pragma once

#include "levels/items/PowerItem.h"

namespace quakemor {

// Gives the monster the bomb power; frame 17 of ItemSprite. On the first level a hint marks it.
class BombItem final : public PowerItem {
public:
    BombItem(Level& owner, double x, double y, bool isInfinite = false);
    ~BombItem() override;

    void destroyItem() override;
    /// The item's update, then the hint follows the picture's screen point while it shows.
    void update() override;

    platform::ClipPtr hitSprite; ///< the hint; hidden from level 2 on
};

} // namespace quakemor
