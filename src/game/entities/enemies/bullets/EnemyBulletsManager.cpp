/*
 * Takes shots into a fixed array of bullet slots: each request is checked, counted under its
 * shooter, then given a clip and the cursor's slot. A refused shot ends at the count, so it makes
 * no clip and replaces no bullet.
 */
#include "entities/enemies/bullets/EnemyBulletsManager.h"

#include <cmath>

#include "entities/enemies/bullets/BulletKindData.h"
#include "entities/enemies/bullets/BulletRules.h"
#include "platform/art/ArtCatalogue.h"

namespace quakemor {

EnemyBulletsManager::EnemyBulletsManager(Level& owner) : level(&owner)
{
    // Set once for good: assignNewValues leaves `level` alone when a slot is refilled.
    for (EnemyBullet& bullet : bullets) {
        bullet.level = level;
    }
}

void EnemyBulletsManager::pushBullet(BulletKind kind, double x, double y, double xVel, double yVel, double friction,
                                     int waveMode, double rotation, std::string_view shooter)
{
    if (level == nullptr) {
        return;
    }
    // A shot that is not a number would never leave the kill box.
    const bool finite = std::isfinite(x) && std::isfinite(y) && std::isfinite(xVel) && std::isfinite(yVel) &&
                        std::isfinite(friction);
    // A start at exactly 160 still fires; 159.9 is dropped.
    const bool dropped = !finite || y < BulletRules::LOWEST_START_Y;
    auto& counts = dropped ? shotsDropped : shotsFired;
    // Searched by string_view, so a string is built only for a shooter's first shot.
    if (const auto counted = counts.find(shooter); counted != counts.end()) {
        ++counted->second;
    } else {
        counts.emplace(shooter, 1);
    }
    if (dropped) {
        return;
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
    // From here on pushBullet returns before it counts anything.
    level = nullptr;
}

} // namespace quakemor
