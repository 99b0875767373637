#pragma once

#include "entities/enemies/behaviours/VerticalBehaviour.h"

namespace quakemor {

// Sinks through the view, firing three single shots on the way.
class UpDownBehaviour final : public VerticalBehaviour {
public:
    UpDownBehaviour(Level& owner, Enemy& driven) : VerticalBehaviour(owner, driven, {2.0, true}) {}
};

} // namespace quakemor
