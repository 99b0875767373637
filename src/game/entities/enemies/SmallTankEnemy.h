#pragma once

#include <memory>

#include "entities/enemies/PlacedEnemy.h"

namespace quakemor {

// The small tank: driven by the physics engine from its birth, it fires a missile and a
// dropped missile unless its shooting lock is on; a tank knocked off the height it had
// settled at never shoots again. On the second level every tank carries a hint marker.
class SmallTankEnemy : public PlacedEnemy {
public:
    /// The update at which the tank takes its reference height.
    static constexpr int SETTLE_UPDATES = 30;
    /// How far, in px, the body may stray from that height before the lock goes on.
    static constexpr double SETTLE_TOLERANCE = 4.0;

    SmallTankEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data);

    static const EnemyKind& Kind();

    void shootPrimary() override;
    void shootSecondary() override;
    /// The common placement, then the tracks stepped by the body's x speed.
    void updateScreenPosition(const Camera& camera) override;

    int refYPosition = 0;      ///< body y px at the tank's 30th update
    int positionCounter = 0;   ///< updates until the reference is taken; -1 once it is
    double walkingCounter = 0; ///< position of the track animation, 1 to 8

protected:
    void afterBody() override;
    void afterMotion() override;
};

} // namespace quakemor
