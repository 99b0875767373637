#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// The TV station's channel 7 sign.
class Channel7Decoration final : public LevelDecoration {
public:
    Channel7Decoration(Level& owner, double x, double y) : LevelDecoration(owner, x, y, DecorationType::Channel7) {}
};

} // namespace quakemor
