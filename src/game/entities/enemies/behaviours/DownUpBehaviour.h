#pragma once

#include "entities/enemies/behaviours/VerticalBehaviour.h"

namespace quakemor {

// Rises through the view, firing three single shots on the way.
class DownUpBehaviour final : public VerticalBehaviour {
public:
    DownUpBehaviour(Level& owner, Enemy& driven) : VerticalBehaviour(owner, driven, {-2.0, true}) {}
};

} // namespace quakemor
