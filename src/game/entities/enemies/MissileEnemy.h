#pragma once

#include <memory>

#include "entities/enemies/PlacedEnemy.h"

namespace quakemor {

class MissileWeapon;

// The missile helicopter: it carries a missile on two rigid joints, level under it in a V,
// where the missile touches nothing. Hit, it lets the missile go to fall on the city; leaving
// the view unhit, it takes the missile away with it. The missile belongs to the weapons; the
// two clear their links to each other whichever goes first.
class MissileEnemy : public PlacedEnemy {
public:
    /// How far below the helicopter the missile's centre hangs, px.
    static constexpr int MISSILE_DROP = 72;
    /// How far left and right of the missile's centre the joints hold it, px.
    static constexpr double MISSILE_HOLD = 24.0;

    MissileEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data);
    ~MissileEnemy() override;

    static const EnemyKind& Kind();

    /// Lets the missile go before the hit's effects.
    void fallingAnimation() override;
    /// Removes the joints where present and gives the missile its free filter; nothing
    /// without a missile.
    void removeMissile();
    /// A missile still hanging is let go and marked for removal; then the common destruction.
    void destroyEnemy() override;

    MissileWeapon* missile = nullptr; ///< owned by the weapons; null once either of the two is gone

protected:
    /// Hangs the missile once the body exists.
    void afterBody() override;

private:
    void leaveMissile();
};

} // namespace quakemor
