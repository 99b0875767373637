#pragma once

#include <vector>

#include <box2d/b2_math.h>

#include "levels/buildings/BrickCopyData.h"

namespace quakemor {

// The copy of bricks that go on living on a new dynamic body: made by a building or a block
// in the frame's passes and rebuilt as a Tile or a Block later in the same frame.
struct Chunk {
    b2Vec2 oldParentBodyPosition{0.0f, 0.0f}; ///< metres: the origin of the body copied from
    double oldParentBodyAngle = 0.0;           ///< radians: that body's angle
    std::vector<BrickCopyData> bricksData;
    bool isTile = false; ///< rebuilt as a Tile, else as a Block
};

} // namespace quakemor
