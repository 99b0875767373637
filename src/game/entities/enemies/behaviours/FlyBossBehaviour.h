#pragma once

#include "entities/enemies/behaviours/FlyBehaviour.h"

namespace quakemor {

// A fly the last boss launches toward the monster: every dart goes left, at 4 to 6 px a
// frame, up and down at 3 to 5.
class FlyBossBehaviour final : public FlyBehaviour {
public:
    FlyBossBehaviour(Level& owner, Enemy& driven)
        : FlyBehaviour(owner, driven, {{-1.0, 2.0, 4.0}, {-1.0, 2.0, 4.0}, 2.0, 3.0})
    {
    }
};

} // namespace quakemor
