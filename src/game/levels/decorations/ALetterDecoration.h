#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// The letter A of a rooftop sign.
class ALetterDecoration final : public LevelDecoration {
public:
    ALetterDecoration(Level& owner, double x, double y) : LevelDecoration(owner, x, y, DecorationType::ALetter) {}
};

} // namespace quakemor
