/*
 * Supplies the helicopter's table of clips, body boxes and shots to the common enemy code, which
 * does the rest. No glass entry is given, so a hit throws the default 4 or 5 red bits.
 */
#include "entities/enemies/HeliEnemy.h"

namespace quakemor {

const EnemyKind& HeliEnemy::Kind()
{
    // Counts 5, 10 and 15 each fire the single shot, and the burst ends at 16. The missile takes
    // the helicopter's own x speed, so its xVel stays unset.
    static const EnemyKind kind{
        .className = "HeliEnemy",
        .clipClass = "HeliEnemySprite",
        .brokenClipClass = "HeliEnemyBrokenParticleSprite",
        .fixtures = {{.halfWidth = 10, .halfHeight = 2.5, .offsetX = -7, .offsetY = -5.5},
                     {.halfWidth = 15, .halfHeight = 8, .offsetX = -11, .offsetY = 5},
                     {.halfWidth = 15, .halfHeight = 3, .offsetX = 12, .offsetY = 0},
                     {.halfWidth = 5, .halfHeight = 3, .offsetX = 22, .offsetY = -6}},
        .single = EnemyKind::Shot{.bullet = BulletKind::Small, .offsetX = -32, .offsetY = 9, .xVel = -4},
        .burstCounts = {5, 10, 15},
        .secondary = EnemyKind::Shot{.bullet = BulletKind::Missile, .offsetX = -4, .offsetY = 11, .friction = 0.98,
                                     .ownXVel = true},
    };
    return kind;
}

HeliEnemy::HeliEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data)
    : PlacedEnemy(owner, x, y, std::move(data), Kind())
{
}

} // namespace quakemor
