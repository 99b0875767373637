#pragma once

#include <memory>

#include "levels/buildings/Properties.h"

class b2Fixture;

namespace quakemor {

// Stand-in for the city's brick until the destructible city lands: the fields the level
// world reads (the brick lookup and the occupancy grid).
class Brick {
public:
    b2Fixture* fixture = nullptr;     ///< the brick's fixture on its parent body; null once taken off
    std::unique_ptr<Properties> prop; ///< also the fixture's user data
    bool hitAsapFlag = false;         ///< take a direct hit in the next flagged-brick pass
    int SIZE = 16;                    ///< 16 or 32 px
    int lastShiftX = 0;
};

} // namespace quakemor
