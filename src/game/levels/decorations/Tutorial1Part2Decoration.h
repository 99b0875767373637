#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// The second tutorial board; it shakes two frames behind its brick.
class Tutorial1Part2Decoration final : public LevelDecoration {
public:
    Tutorial1Part2Decoration(Level& owner, double x, double y) : LevelDecoration(owner, x, y, DecorationType::Tutorial1Part2) {}
};

} // namespace quakemor
