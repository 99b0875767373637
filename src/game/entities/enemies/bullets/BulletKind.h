#pragma once

namespace quakemor {

// The kinds of enemy bullet. A shooter names the kind; the pool makes the clip, so a shot
// that is dropped owns nothing.
enum class BulletKind {
    Small,       ///< SmallBulletSprite
    Spinning,    ///< SpinningBulletSprite
    Plasma,      ///< PlasmaBulletSprite
    Missile,     ///< MissileBulletSprite
    TankMissile, ///< TankMissileBulletSprite
    Boss,        ///< BossBulletSprite
    Cluster,     ///< ClusterBulletSprite
};

} // namespace quakemor
