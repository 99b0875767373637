/*
 * Supplies the fly's table of data to the common enemy code, which does all the moving, firing and
 * breaking. The class adds no behaviour of its own, so a change to the fly is a change to these
 * numbers.
 */
#include "entities/enemies/FlyEnemy.h"

namespace quakemor {

const EnemyKind& FlyEnemy::Kind()
{
    // Built once and never freed, because PlacedEnemy keeps only a reference to it.
    static const EnemyKind kind{
        .className = "FlyEnemy",
        .clipClass = "FlyEnemySprite",
        .brokenClipClass = "FlyEnemyBrokenParticleSprite",
        .fixtures = {{.radius = 12}},
        .density = 120,
        .single = EnemyKind::Shot{.bullet = BulletKind::Plasma, .offsetY = 14, .xVel = -4},
        .burstCounts = {5, 10},
        .glass = {.clipClass = "GreenGlassParticleSprite",
                  .minimumCount = 6,
                  .countChoices = 4,
                  .offsetX = 0,
                  .spreadX = 32,
                  .offsetY = 32,
                  .spreadY = 64,
                  .minimumLift = 2,
                  .liftSpread = 2},
        .brokenFramesSwapped = true,
    };
    return kind;
}

FlyEnemy::FlyEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data)
    : PlacedEnemy(owner, x, y, std::move(data), Kind())
{
}

} // namespace quakemor
