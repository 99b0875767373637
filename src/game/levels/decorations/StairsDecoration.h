#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// A flight of stairs on a building's face; it shakes two frames behind its brick.
class StairsDecoration final : public LevelDecoration {
public:
    StairsDecoration(Level& owner, double x, double y) : LevelDecoration(owner, x, y, DecorationType::Stairs) {}
};

} // namespace quakemor
