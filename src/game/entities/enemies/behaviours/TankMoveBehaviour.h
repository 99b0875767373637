#pragma once

#include "entities/enemies/behaviours/TankBehaviour.h"

namespace quakemor {

// A tank that fires and drives a short way to the right.
class TankMoveBehaviour final : public TankBehaviour {
public:
    TankMoveBehaviour(Level& owner, Enemy& driven) : TankBehaviour(owner, driven, true) {}
};

} // namespace quakemor
