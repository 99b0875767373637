#pragma once

#include "entities/enemies/behaviours/VerticalBehaviour.h"

namespace quakemor {

// Rises through the view without firing.
class DownUpNoShootBehaviour final : public VerticalBehaviour {
public:
    DownUpNoShootBehaviour(Level& owner, Enemy& driven) : VerticalBehaviour(owner, driven, {-2.0, false}) {}
};

} // namespace quakemor
