#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// The other shop's billboard.
class GumbrosiaDecoration final : public LevelDecoration {
public:
    GumbrosiaDecoration(Level& owner, double x, double y) : LevelDecoration(owner, x, y, DecorationType::Gumbrosia) {}
};

} // namespace quakemor
