/*
 * Takes in shots for the bullet pool: it rejects unusable ones, makes the clip, and fills the slot
 * that the ring cursor gives. The per-frame passes come from SlotPool.
 */
#include "entities/enemies/bullets/EnemyBulletsManager.h"

#include <cmath>

#include "entities/enemies/bullets/BulletKindData.h"
#include "entities/enemies/bullets/BulletRules.h"
#include "platform/art/ArtCatalogue.h"

namespace quakemor {

EnemyBulletsManager::EnemyBulletsManager(Level& owner) : level(&owner)
{
    for (EnemyBullet& bullet : bullets) {
        // Each slot needs the level to reach the hero, camera and particles during its update.
        bullet.level = level;
    }
}

void EnemyBulletsManager::pushBullet(BulletKind kind, double x, double y, double xVel, double yVel, double friction,
                                     int waveMode, double rotation)
{
    if (level == nullptr || y < BulletRules::LOWEST_START_Y) {
        return;
    }
    // A shot that is not a number would never leave the kill box.
    for (const double value : {x, y, xVel, yVel, friction}) {
        // A y that is not a number slips through the height test above, because comparing it with
        // < yields false.
        if (!std::isfinite(value)) return;
    }
    platform::ClipPtr clip = platform::ArtCatalogue::Create(BulletKindData::For(kind).className);
    clip->rotation = rotation;
    EnemyBullet& bullet = take(lastUsedBullet);
    bullet.assignNewValues(kind, clip, x, y, xVel, yVel, friction, waveMode);
    ++bulletsFired;
}

void EnemyBulletsManager::setEnemyBulletsDead()
{
    for (EnemyBullet& bullet : bullets) {
        if (bullet.live()) bullet.dead = true;
    }
}

void EnemyBulletsManager::destroyEnemyBulletsManager()
{
    emptySlots();
    // With the level null, pushBullet() returns at its first test, so no shot can refill the
    // emptied pool.
    level = nullptr;
}

} // namespace quakemor
