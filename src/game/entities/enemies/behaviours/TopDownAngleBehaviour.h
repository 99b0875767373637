#pragma once

#include "entities/enemies/behaviours/EnemyBehaviour.h"

namespace quakemor {

// Pass-through along a curve: born 160 px left of its placement, it sinks while it gathers
// speed to the right, flies right at 4 px a frame once it has levelled out, and leaves 32 px
// past the view's right edge. Single shots on its 60th, 75th and 90th update, wherever it is.
class TopDownAngleBehaviour final : public EnemyBehaviour {
public:
    TopDownAngleBehaviour(Level& owner, Enemy& driven);

    int counter = 0;         ///< updates spent in ReachingPoint
    double velCounter = 0.0; ///< grows by 0.05 an update

protected:
    void whileReachingPoint() override;
    void whileGoingAway() override;
};

} // namespace quakemor
