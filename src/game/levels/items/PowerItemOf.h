#pragma once

#include "levels/items/PowerItem.h"

namespace quakemor {

// A power item that is nothing but its power and its picture.
template <Power GivenPower, int Frame>
class PowerItemOf final : public PowerItem {
public:
    static constexpr int FRAME = Frame;

    PowerItemOf(Level& owner, double x, double y, bool isInfinite = false)
        : PowerItem(owner, x, y, Frame, GivenPower, isInfinite)
    {
    }
};

} // namespace quakemor
