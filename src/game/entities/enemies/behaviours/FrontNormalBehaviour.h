#pragma once

#include "entities/enemies/behaviours/FrontBehaviour.h"

namespace quakemor {

// Stops 32 px short of the view's right edge and fires the kind's primary shot.
class FrontNormalBehaviour final : public FrontBehaviour {
public:
    FrontNormalBehaviour(Level& owner, Enemy& driven)
        : FrontBehaviour(owner, driven, {VIEW_WIDTH - 32, Shot::Primary})
    {
    }
};

} // namespace quakemor
