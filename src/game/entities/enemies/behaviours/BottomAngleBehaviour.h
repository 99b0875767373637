#pragma once

#include "entities/enemies/behaviours/GlideBehaviour.h"

namespace quakemor {

// Climbs in through the bottom, glides right and up, fires at the middle height, leaves
// through the top.
class BottomAngleBehaviour final : public GlideBehaviour {
public:
    BottomAngleBehaviour(Level& owner, Enemy& driven) : GlideBehaviour(owner, driven, false) {}
};

} // namespace quakemor
