#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// The letter R of a rooftop sign.
class RLetterDecoration final : public LevelDecoration {
public:
    RLetterDecoration(Level& owner, double x, double y) : LevelDecoration(owner, x, y, DecorationType::RLetter) {}
};

} // namespace quakemor
