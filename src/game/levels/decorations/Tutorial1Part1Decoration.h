#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// The first tutorial board; it shakes two frames behind its brick.
class Tutorial1Part1Decoration final : public LevelDecoration {
public:
    Tutorial1Part1Decoration(Level& owner, double x, double y) : LevelDecoration(owner, x, y, DecorationType::Tutorial1Part1) {}
};

} // namespace quakemor
