#pragma once

namespace quakemor {

class Level;

// One queued radial push from a resolved explosion: every Block whose centre of mass lies
// within the reach, and every Tile within four times the reach, is pushed away from the origin.
class Impulse {
public:
    static constexpr double TILE_REACH = 4.0; ///< a Tile is reached this many times farther

    Impulse(Level& owner, double x, double y, double reach, double brickRadius, double pushPower)
        : level(&owner), xPos(x), yPos(y), bigRadius(reach), smallRadius(brickRadius), power(pushPower)
    {
    }

    /// Pushes the Blocks, then the Tiles, of the level, once.
    void process();

    Level* level;
    double xPos; ///< px
    double yPos;
    double bigRadius;   ///< px
    double smallRadius; ///< carried, unused
    double power;       ///< kg m/s given to each body reached
    bool processed = false;
};

} // namespace quakemor
