#pragma once

#include <box2d/b2_math.h>

class b2Fixture;

namespace quakemor {

// What the contact rules may do inside a physics step: flag, queue, lower energies, pass on
// hits. Nothing behind it creates or destroys a body or a joint: the physics builders stop
// the game if anything tries.
class ContactSink {
public:
    virtual ~ContactSink() = default;
    /// The monster loses energy to a hurting brick.
    virtual void inflictBrickDamages(double amount) = 0;
    /// The monster's fist (or a loose block's brick) struck a brick centred at (x, y) px.
    virtual void heroHitBrick(const b2Vec2& normal, double impulse, int x, int y) = 0;
    /// The brick of this fixture takes a direct hit in the next frame.
    virtual void flagBrick(b2Fixture* brick) = 0;
    virtual void weaponHitBrick(b2Fixture* weapon, double impulse, int x, int y) = 0;
    /// The enemy owning this fixture is hit.
    virtual void hitEnemy(b2Fixture* enemy) = 0;
    virtual void hurtBoss() = 0;
    virtual void weaponHitEnemy(b2Fixture* weapon, b2Fixture* enemy, double impulse) = 0;
    virtual void hitPunch(double impulse) = 0;
};

} // namespace quakemor
