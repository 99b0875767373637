#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// A ladder up a building's side.
class Stairs2Decoration final : public LevelDecoration {
public:
    Stairs2Decoration(Level& owner, double x, double y) : LevelDecoration(owner, x, y, DecorationType::Stairs2) {}
};

} // namespace quakemor
