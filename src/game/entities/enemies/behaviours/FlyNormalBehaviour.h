#pragma once

#include "entities/enemies/behaviours/FlyBehaviour.h"

namespace quakemor {

// Zigzags with a drift to the left: darts left at 6 or 9 px a frame, then right at 2 or 3,
// up and down at 2 to 3.
class FlyNormalBehaviour final : public FlyBehaviour {
public:
    FlyNormalBehaviour(Level& owner, Enemy& driven)
        : FlyBehaviour(owner, driven, {{-3.0, 1.0, 2.0}, {1.0, 1.0, 2.0}, 1.0, 2.0})
    {
    }
};

} // namespace quakemor
