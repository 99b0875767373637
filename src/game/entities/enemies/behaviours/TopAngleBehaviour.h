#pragma once

#include "entities/enemies/behaviours/GlideBehaviour.h"

namespace quakemor {

// Drops in through the top, glides right and down, fires at the middle height, leaves
// through the bottom.
class TopAngleBehaviour final : public GlideBehaviour {
public:
    TopAngleBehaviour(Level& owner, Enemy& driven) : GlideBehaviour(owner, driven, true) {}
};

} // namespace quakemor
