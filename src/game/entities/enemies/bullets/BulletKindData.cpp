/*
 * Holds the constant table that turns a bullet kind into its clip class, size, damage, motion and
 * impact. For() indexes it directly by the enum value, and a compile-time check keeps rows and
 * enum in step.
 */
#include "entities/enemies/bullets/BulletKindData.h"

#include <array>

namespace quakemor {

namespace {

using Motion = BulletKindData::Motion;
using Impact = BulletKindData::Impact;

// Fields a row leaves out take the defaults in BulletKindData: Small, for instance, gets no motion
// of its own, an impact mark and full alpha.
constexpr std::array<BulletKindData, 7> Kinds{{
    {.kind = BulletKind::Small, .className = "SmallBulletSprite", .radius = 3, .damages = 4},
    {.kind = BulletKind::Spinning, .className = "SpinningBulletSprite", .radius = 3, .damages = 1,
     .motion = Motion::Spin},
    {.kind = BulletKind::Plasma, .className = "PlasmaBulletSprite", .radius = 6, .damages = 8},
    {.kind = BulletKind::Missile, .className = "MissileBulletSprite", .radius = 6, .damages = 12,
     .motion = Motion::Sag, .impact = Impact::Blast},
    {.kind = BulletKind::TankMissile, .className = "TankMissileBulletSprite", .radius = 6, .damages = 12,
     .motion = Motion::Boost, .impact = Impact::Blast},
    {.kind = BulletKind::Boss, .className = "BossBulletSprite", .radius = 8, .damages = 20,
     .motion = Motion::FadeWave, .impact = Impact::Ring, .startAlpha = 0.0},
    // It never hits; its radius only widens its own kill box.
    {.kind = BulletKind::Cluster, .className = "ClusterBulletSprite", .radius = 6, .damages = 0,
     .motion = Motion::Burst, .impact = Impact::None, .hitsMonster = false},
}};

// A missing row also fails here: the array would fill it with defaults, whose kind is Small, value
// 0, at a later index.
constexpr bool indexedByKind()
{
    for (std::size_t i = 0; i < Kinds.size(); ++i) {
        if (static_cast<std::size_t>(Kinds[i].kind) != i) return false;
    }
    return true;
}
static_assert(indexedByKind(), "one row per kind, in the order of BulletKind");

} // namespace

const BulletKindData& BulletKindData::For(BulletKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    // A value outside the enum's range falls back to the Small row instead of reading past the
    // table.
    return index < Kinds.size() ? Kinds[index] : Kinds.front();
}

} // namespace quakemor
