#pragma once

#include "entities/enemies/behaviours/TankBehaviour.h"

namespace quakemor {

// A tank that stays where the physics engine puts it and only fires.
class TankStandBehaviour final : public TankBehaviour {
public:
    TankStandBehaviour(Level& owner, Enemy& driven) : TankBehaviour(owner, driven, false) {}
};

} // namespace quakemor
