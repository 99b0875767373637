#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// The letter D of a rooftop sign.
class DLetterDecoration final : public LevelDecoration {
public:
    DLetterDecoration(Level& owner, double x, double y) : LevelDecoration(owner, x, y, DecorationType::DLetter) {}
};

} // namespace quakemor
