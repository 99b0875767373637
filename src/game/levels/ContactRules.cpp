#include "levels/ContactRules.h"

#include "levels/ContactSink.h"
#include "levels/buildings/Properties.h"

namespace quakemor {

bool ContactRules::MayApply(const Properties& a, const Properties& b)
{
    // One side of every rule below.
    const auto actor = [](const Properties& p) {
        return p.isFist || p.isHead || p.isBelly || p.isWeapon || p.isEnemy || p.isBoss || p.isPunch;
    };
    return actor(a) || actor(b);
}

void ContactRules::Apply(const Side& a, const Side& b, double impulse, const b2Vec2& normal, ContactSink& sink)
{
    if (a.prop == nullptr || b.prop == nullptr) {
        return;
    }
    const Properties& pa = *a.prop;
    const Properties& pb = *b.prop;
    const bool brickA = pa.isBrick();
    const bool brickB = pb.isBrick();
    // When both are bricks (a loose block's brick striking another) the first reported one is taken.
    const Side& brickSide = brickA ? a : b;

    // 1. Fist against brick.
    if ((pa.isFist && brickB) || (pb.isFist && brickA)) {
        if (brickSide.prop->isHurt) {
            sink.inflictBrickDamages(HURT_AMOUNT);
        }
        sink.heroHitBrick(normal, impulse, brickSide.centreX, brickSide.centreY);
    }
    // 2. Head against hurting brick.
    if ((pa.isHead && pb.isHurt) || (pb.isHead && pa.isHurt)) {
        sink.inflictBrickDamages(HURT_AMOUNT);
    }
    // 3. Belly against brick, resting contact included.
    if ((pa.isBelly && brickB) || (pb.isBelly && brickA)) {
        sink.flagBrick(brickSide.fixture);
    }
    // 4. Weapon against brick.
    if ((pa.isWeapon && brickB) || (pb.isWeapon && brickA)) {
        const Side& weapon = pa.isWeapon ? a : b;
        sink.weaponHitBrick(weapon.fixture, impulse, brickSide.centreX, brickSide.centreY);
    }
    // 5. Fist against enemy: a weak touch ends the handling of this contact.
    if ((pa.isFist && pb.isEnemy) || (pb.isFist && pa.isEnemy)) {
        if (impulse < FIST_ENEMY_IMPULSE) {
            return;
        }
        sink.hitEnemy(pa.isEnemy ? a.fixture : b.fixture);
    }
    // 6. Boss against enemy, at any impulse.
    if ((pa.isBoss && pb.isEnemy) || (pb.isBoss && pa.isEnemy)) {
        sink.hurtBoss();
    }
    // 7. Weapon against enemy.
    if ((pa.isWeapon && pb.isEnemy) || (pb.isWeapon && pa.isEnemy)) {
        if (2000.0 * impulse < 20.0) {
            return;
        }
        sink.weaponHitEnemy(pa.isWeapon ? a.fixture : b.fixture, pa.isEnemy ? a.fixture : b.fixture, impulse);
    }
    // 8. Enemy against enemy.
    if (pa.isEnemy && pb.isEnemy) {
        if (impulse < ENEMY_ENEMY_IMPULSE) {
            return;
        }
        sink.hitEnemy(a.fixture);
        sink.hitEnemy(b.fixture);
    }
    // 9. The punch machine's pad driven into its target.
    if ((pa.isPunch && pb.isTestPunch) || (pb.isPunch && pa.isTestPunch)) {
        sink.hitPunch(impulse);
    }
}

} // namespace quakemor
