#pragma once

#include "entities/enemies/behaviours/EnemyBehaviour.h"

namespace quakemor {

// A slow run left to 64 px short of the view's right edge, then out over the top while it
// keeps flying left; it never fires.
class MissileBehaviour final : public EnemyBehaviour {
public:
    MissileBehaviour(Level& owner, Enemy& driven);

protected:
    void whileReachingPoint() override;
    void whileGoingAway() override;
};

} // namespace quakemor
