#pragma once

#include "levels/ContactSink.h"

namespace quakemor {

class Level;

// The contact rules' effects on a level: the monster, the brick lookup, the weapons, the
// enemy roster and the punch machine.
class LevelContactSink final : public ContactSink {
public:
    explicit LevelContactSink(Level& owner) : level(&owner) {}

    void inflictBrickDamages(double amount) override;
    void heroHitBrick(const b2Vec2& normal, double impulse, int x, int y) override;
    void flagBrick(b2Fixture* brick) override;
    void weaponHitBrick(b2Fixture* weapon, double impulse, int x, int y) override;
    void hitEnemy(b2Fixture* enemy) override;
    void hurtBoss() override;
    void weaponHitEnemy(b2Fixture* weapon, b2Fixture* enemy, double impulse) override;
    void hitPunch(double impulse) override;

    Level* level;
};

} // namespace quakemor
