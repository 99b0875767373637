#pragma once

#include "entities/enemies/behaviours/EnemyBehaviour.h"

namespace quakemor {

// Pass-through in two straight glides, held level: born 120 px left of its placement, it
// drops (or climbs) straight into the view, glides at a shallow angle to the middle height,
// fires once there if inside the firing window, and leaves by a steeper glide 32 px past the
// far edge. The glide from the bottom is the one from the top mirrored.
class GlideBehaviour : public EnemyBehaviour {
public:
    int counter = 0; ///< 0 until the enemy has passed the middle height, -1 after

protected:
    /// fromTop: enters through the top edge, else through the bottom.
    GlideBehaviour(Level& owner, Enemy& driven, bool fromTop);

    void whileReachingPoint() override;
    void whileGoingAway() override;

private:
    /// px from the edge the enemy enters by, into the view.
    double depth() const;
    void setSpeed(double x, double y);

    double downward_; ///< +1 from the top, -1 from the bottom
};

} // namespace quakemor
