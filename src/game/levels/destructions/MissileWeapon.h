#pragma once

#include "levels/destructions/Weapon.h"

class b2DistanceJoint;

namespace quakemor {

class MissileEnemy;

// The missile a missile helicopter carries. While it hangs on its two joints it touches
// nothing; once let go it falls, collides with everything, and breaks with a large explosion
// at its first counted hit: a brick contact of impulse 25 or more, or a contact with an enemy
// still flying under its own control.
class MissileWeapon final : public Weapon {
public:
    /// A brick contact weaker than this does nothing.
    static constexpr double BREAK_IMPULSE = 25.0;
    static constexpr double HALF_LENGTH = 56.0; ///< px
    static constexpr double HALF_THICKNESS = 4.0;

    /// The missile centred at (x, y) px, pinned to the ground there until its carrier hangs it.
    MissileWeapon(Level& owner, int x, int y);
    ~MissileWeapon() override;

    /// Places the sprite, then the target marker on it, raised above every other clip.
    void updateScreenPosition(const Camera& camera) override;
    /// Lets go of its carrier first (joints, filter, both links), then the common removal.
    void destroyWeapon() override;
    /// A strong brick contact past the cooldown: a brick blast there, then the counted hit.
    void hitBrick(double impulse, int x, int y) override;
    /// The thunder, the flash, the missile explosion and the two halves.
    void destructionParticles() override;
    /// The first counted hit breaks it.
    void increaseHit() override;
    void broken() override;

    b2DistanceJoint* jointA = nullptr; ///< to the carrier, 24 px left of the centre; made and removed by it
    b2DistanceJoint* jointB = nullptr; ///< 24 px right of the centre
    MissileEnemy* enemy = nullptr;     ///< the carrier, emptied when either goes; not owned

private:
    void initBody();
    void leaveCarrier();
    void throwBrokenHalves();
};

} // namespace quakemor
