#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// The board of a building site.
class BuildingSiteDecoration final : public LevelDecoration {
public:
    BuildingSiteDecoration(Level& owner, double x, double y) : LevelDecoration(owner, x, y, DecorationType::BuildingSite) {}
};

} // namespace quakemor
