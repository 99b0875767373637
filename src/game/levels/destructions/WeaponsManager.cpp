/*
 * Owns the weapons, passes updates and screen calls on to them, and routes contacts to the right
 * one. Contacts arrive as bare fixtures, so getWeapon searches the fixture lists to find the
 * owner. A hit may leave a weapon flagged as destroyed, and the next update takes it down and
 * empties its slot.
 */
#include "levels/destructions/WeaponsManager.h"

#include <algorithm>

#include "entities/enemies/EnemiesManager.h"
#include "levels/Level.h"

namespace quakemor {

WeaponsManager::WeaponsManager(Level& owner) : level(&owner) {}

WeaponsManager::~WeaponsManager() { destroyWeaponsManager(); }

void WeaponsManager::update()
{
    // Nothing may be added to weapons during this loop, since growth would invalidate its
    // iterators.
    for (auto& weapon : weapons) {
        if (!weapon) {
            continue;
        }
        weapon->update();
        if (weapon->destroy) {
            weapon->destroyWeapon();
            weapon.reset();
        }
    }
}

void WeaponsManager::updateScreenPosition(const Camera& camera)
{
    forEachWeapon([&camera](Weapon& weapon) { weapon.updateScreenPosition(camera); });
}

void WeaponsManager::stopAllSprites()
{
    forEachWeapon([](Weapon& weapon) { weapon.stopSprite(); });
}

void WeaponsManager::playAllSprites()
{
    forEachWeapon([](Weapon& weapon) { weapon.playSprite(); });
}

void WeaponsManager::destroyWeaponsManager()
{
    for (auto& weapon : weapons) {
        if (weapon) {
            // A missile still linked to a carrier calls it here, so that carrier must still be
            // alive.
            weapon->destroyWeapon();
            weapon.reset();
        }
    }
    weapons.clear();
    level = nullptr;
}

void WeaponsManager::hitBrick(b2Fixture* weaponFixture, double impulse, int x, int y)
{
    if (Weapon* weapon = getWeapon(weaponFixture)) {
        weapon->hitBrick(impulse, x, y);
    }
}

// A falling enemy, the missile's own carrier once it let go, and a tank are physics-driven:
// they are neither hit nor counted.
void WeaponsManager::hitEnemy(b2Fixture* weaponFixture, b2Fixture* enemyFixture, double)
{
    if (level == nullptr || !level->enemiesManager) {
        return;
    }
    Enemy* enemy = level->enemiesManager->getEnemyByFixture(enemyFixture);
    if (enemy == nullptr || enemy->PHYSICS_ENABLED) {
        return;
    }
    // The enemy is hit even while the weapon's cooldown runs; in that case increaseHit counts
    // nothing and a missile stays whole.
    enemy->dispatchHit();
    if (Weapon* weapon = getWeapon(weaponFixture)) {
        weapon->increaseHit();
    }
}

// Compares addresses without reading the fixture. A destroyed weapon cannot match, because its
// slot is empty or its fixture list has been cleared.
Weapon* WeaponsManager::getWeapon(const b2Fixture* fixture) const
{
    const auto owner = std::find_if(weapons.begin(), weapons.end(), [fixture](const std::unique_ptr<Weapon>& weapon) {
        return weapon && std::find(weapon->fixtures.begin(), weapon->fixtures.end(), fixture) != weapon->fixtures.end();
    });
    return owner != weapons.end() ? owner->get() : nullptr;
}

} // namespace quakemor
