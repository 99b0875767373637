#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// The letter E of a rooftop sign.
class ELetterDecoration final : public LevelDecoration {
public:
    ELetterDecoration(Level& owner, double x, double y) : LevelDecoration(owner, x, y, DecorationType::ELetter) {}
};

} // namespace quakemor
