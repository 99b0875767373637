/*
 * Supplies the small helicopter's table to the common enemy code and, once the body exists,
 * decides whether this one carries the hint marker.
 */
#include "entities/enemies/SmallHeliEnemy.h"

#include "Utils.h"

namespace quakemor {

const EnemyKind& SmallHeliEnemy::Kind()
{
    // The single burst count fires at the 10th update and the burst ends at the 11th.
    static const EnemyKind kind{
        .className = "SmallHeliEnemy",
        .clipClass = "SmallHeliEnemySprite",
        .brokenClipClass = "SmallHeliEnemyBrokenParticleSprite",
        .fixtures = {{.radius = 12, .offsetX = -9, .offsetY = 2},
                     {.halfWidth = 16, .halfHeight = 2, .offsetX = 6, .offsetY = -8}},
        .single = EnemyKind::Shot{.bullet = BulletKind::Small, .offsetX = -8, .offsetY = 6, .xVel = -4},
        .burstCounts = {10},
        .bigExplosion = true,
    };
    return kind;
}

SmallHeliEnemy::SmallHeliEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data)
    : PlacedEnemy(owner, x, y, std::move(data), Kind())
{
}

// The x after the behaviour's shift decides.
void SmallHeliEnemy::afterBody()
{
    // The limit itself is excluded: x 2655 gets a marker, 2656 does not.
    if (Utils::CurrentLevel == 1 && xPos < HINT_LIMIT_X) {
        addHitSprite(0.0);
    }
}

} // namespace quakemor
