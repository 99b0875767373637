#pragma once

#include "entities/enemies/behaviours/FrontBehaviour.h"

namespace quakemor {

// Stops 16 px short of the view's right edge and fires the kind's secondary shot.
class FrontSecondaryBehaviour final : public FrontBehaviour {
public:
    FrontSecondaryBehaviour(Level& owner, Enemy& driven)
        : FrontBehaviour(owner, driven, {VIEW_WIDTH - 16, Shot::Secondary})
    {
    }
};

} // namespace quakemor
