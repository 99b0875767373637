#pragma once

#include "entities/Power.h"
#include "levels/items/Item.h"

namespace quakemor {

// An item that gives the monster a timed power: bomb, thunder or magnet. One placed by the
// layout is infinite: its life count starts again each update, so it never blinks or expires.
class PowerItem : public Item {
public:
    PowerItem(Level& owner, double x, double y, int frame, Power givenPower, bool isInfinite);

    void update() override;

    bool infinite; ///< placed by the layout rather than dropped by an enemy
    Power power;   ///< the monster's power it gives

protected:
    void giveEffect(Hero& hero) override;
};

} // namespace quakemor
