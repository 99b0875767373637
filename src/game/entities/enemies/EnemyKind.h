#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "entities/enemies/bullets/BulletKind.h"

namespace quakemor {

// What tells one placed enemy kind from another: its clips, its body, its shots and the look
// of its end. Each kind keeps one of these as its table; PlacedEnemy does the rest.
struct EnemyKind {
    /// One fixture of the body, unrotated: a circle when `radius` is above 0, else a box.
    struct Fixture {
        double halfWidth = 0.0;  ///< px
        double halfHeight = 0.0; ///< px
        double radius = 0.0;     ///< px
        double offsetX = 0.0;    ///< px from the body's origin
        double offsetY = 0.0;
    };

    /// One bullet, started relative to the enemy's position at the moment it fires.
    struct Shot {
        BulletKind bullet = BulletKind::Small;
        double offsetX = 0.0; ///< px
        double offsetY = 0.0;
        double xVel = 0.0; ///< px per update
        double yVel = 0.0;
        double friction = 1.0;     ///< velocity factor per update
        bool ownXVel = false;      ///< leaves with the enemy's own x speed instead of xVel
        double rotation = 0.0;     ///< degrees the bullet's clip is turned
        bool smoke = false;        ///< a smoke puff at the start point
    };

    /// The glass bits a hit throws: count = minimumCount + int(U * countChoices), each at
    /// (x + offsetX + U * spreadX, y + offsetY + U * spreadY), flying up at minimumLift + U * liftSpread.
    struct Glass {
        const char* clipClass = "RedGlassParticleSprite";
        int minimumCount = 4;
        int countChoices = 2;
        double offsetX = -32.0; ///< px
        double spreadX = 16.0;
        double offsetY = -8.0;
        double spreadY = 16.0;
        double minimumLift = 6.0; ///< px per update
        double liftSpread = 2.0;
    };

    const char* className = "";       ///< the kind's own name, as the state report counts it
    const char* clipClass = "";       ///< the enemy's clip
    const char* brokenClipClass = ""; ///< the two halves it breaks into, frames 1 and 2
    std::vector<Fixture> fixtures;    ///< in creation order
    double density = 100.0;           ///< kg per square metre
    std::uint16_t categoryBits = 0x0001;
    std::uint16_t maskBits = 0xFFFE; ///< an intact flyer passes through category 1
    std::optional<Shot> single;      ///< what shootSingle fires, and each shot of a burst
    std::vector<int> burstCounts;    ///< counts of a burst at which the single shot fires; none: no burst
    std::optional<Shot> primary;     ///< what shootPrimary fires at once when the kind has no burst
    std::optional<Shot> secondary;
    Glass glass;
    bool brokenFramesSwapped = false; ///< frame 2 flies along the body's negative x axis
    bool bigExplosion = false;        ///< ends in a big explosion instead of an explosion clip
};

} // namespace quakemor
