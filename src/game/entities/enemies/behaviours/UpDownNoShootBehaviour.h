#pragma once

#include "entities/enemies/behaviours/VerticalBehaviour.h"

namespace quakemor {

// Sinks through the view without firing.
class UpDownNoShootBehaviour final : public VerticalBehaviour {
public:
    UpDownNoShootBehaviour(Level& owner, Enemy& driven) : VerticalBehaviour(owner, driven, {2.0, false}) {}
};

} // namespace quakemor
