#pragma once

#include "entities/enemies/behaviours/EnemyBehaviour.h"

namespace quakemor {

// Stop-and-leave with one circle: flies left to 56 px short of the view's right edge, runs
// once round a 24 px circle that moves with the view, firing single shots every 7th update in
// its last three quarters, then rises out of the view.
class PrimaryKeepAtDistanceCircle final : public EnemyBehaviour {
public:
    PrimaryKeepAtDistanceCircle(Level& owner, Enemy& driven);

    int counter = 0;         ///< updates since the last shot
    double refPosY = 0.0;    ///< the y at which the enemy reached its stop line
    double sinCounter = 0.0; ///< the circle's angle, radians

protected:
    void whileReachingPoint() override;
    void whileStanding() override;
    void whileGoingAway() override;
};

} // namespace quakemor
