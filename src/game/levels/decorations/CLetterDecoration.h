#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// The letter C of a rooftop sign, on a round body.
class CLetterDecoration final : public LevelDecoration {
public:
    CLetterDecoration(Level& owner, double x, double y) : LevelDecoration(owner, x, y, DecorationType::CLetter) {}
};

} // namespace quakemor
