#pragma once

#include "entities/enemies/bullets/BulletKind.h"

namespace quakemor {

// What sets one bullet kind apart: its clip class, its size and damage, its own motion after
// the common step and what it leaves where it ends. The seven kinds are the rows of one table.
struct BulletKindData {
    /// The kind's own motion, after the velocity step.
    enum class Motion {
        None,
        Spin,     ///< turns clockwise each update
        Sag,      ///< sags for its first updates, then speeds up to the left and upward, smoking
        Boost,    ///< faster by a tenth each update, smoking
        FadeWave, ///< fades in; in wave mode 1 or 2 swings about its firing line
        Burst,    ///< bursts into small bullets at its tenth update
    };
    /// What it leaves where it hits or is blocked.
    enum class Impact {
        Mark,  ///< an impact mark; "bullet" only when the fist blocked it
        Blast, ///< smoke and an explosion; "explosion" either way
        Ring,  ///< the boss bullet's ring; "bullet" only when blocked
        None,
    };

    BulletKind kind = BulletKind::Small;
    const char* className = "SmallBulletSprite";
    double radius = 3.0; ///< px; widens every hit test and the kill box
    int damages = 4;     ///< passed to the monster's inflictDamages
    Motion motion = Motion::None;
    Impact impact = Impact::Mark;
    bool hitsMonster = true; ///< false: neither the fist nor the hit circles are tested
    double startAlpha = 1.0; ///< the clip's alpha when fired

    /// The row of a kind.
    static const BulletKindData& For(BulletKind kind);
};

} // namespace quakemor
