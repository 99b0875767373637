/*
 * Maps a clip's class name to the rule its particle will follow, by exact lookup in one fixed
 * table. Several names can share a kind: five fragment classes give Debris and six broken-enemy or
 * weapon classes give BrokenHalf. A name that isn't in the table is no error and gives Other.
 */
#include "entities/particles/ParticleKind.h"

#include <unordered_map>

namespace quakemor {

ParticleKind particleKindOf(std::string_view className)
{
    // Built on the first call and kept for the rest of the run. The keys are views, not copies,
    // which holds up because they point at string literals; a key made from a temporary string
    // would dangle.
    static const std::unordered_map<std::string_view, ParticleKind> kinds{
        {"ExplosionParticleSprite", ParticleKind::Explosion},
        {"MediumExplosionParticleSprite", ParticleKind::MediumExplosion},
        {"BigExplosionParticleSprite", ParticleKind::BigExplosion},
        {"CollectedItemParticleSprite", ParticleKind::CollectedItem},
        {"ThunderParticleSprite", ParticleKind::Thunder},
        {"FlashParticleSprite", ParticleKind::Flash},
        {"SmallBulletImpactParticleSprite", ParticleKind::SmallBulletImpact},
        {"TntParticleSprite", ParticleKind::Tnt},
        {"TntParticleSmokeSprite", ParticleKind::TntSmoke},
        {"SmokeParticleSprite80", ParticleKind::Smoke80},
        {"SmokeParticleSprite40", ParticleKind::Smoke40},
        {"SmokeParticleSprite20", ParticleKind::Smoke20},
        {"BrickDebrisParticleSprite", ParticleKind::Debris},
        {"BlueGlassDebrisParticleSprite", ParticleKind::Debris},
        {"ConcreteDebrisParticleSprite", ParticleKind::Debris},
        {"RedGlassParticleSprite", ParticleKind::Debris},
        {"GreenGlassParticleSprite", ParticleKind::Debris},
        {"MetalEnemyParticleSprite", ParticleKind::MetalBit},
        {"HeliEnemyBrokenParticleSprite", ParticleKind::BrokenHalf},
        {"SmallHeliEnemyBrokenParticleSprite", ParticleKind::BrokenHalf},
        {"SmallTankEnemyBrokenParticleSprite", ParticleKind::BrokenHalf},
        {"FlyEnemyBrokenParticleSprite", ParticleKind::BrokenHalf},
        {"MissileHeliEnemyBrokenParticleSprite", ParticleKind::BrokenHalf},
        {"MissileWeaponBrokenParticleSprite", ParticleKind::BrokenHalf},
        {"DarkSmokeParticleSprite", ParticleKind::DarkSmoke},
        {"BossBulletSprite", ParticleKind::BossBulletRing},
    };
    // The match is exact and case-sensitive: "SmokeParticleSprite80" gives Smoke80, while
    // "SmokeParticleSprite" would fall through to Other.
    const auto found = kinds.find(className);
    return found == kinds.end() ? ParticleKind::Other : found->second;
}

} // namespace quakemor
