/*
 * Passes contact effects on to the level's managers, looking each one up through the level at the
 * time of the call. Most calls do nothing when their target is null, so a contact reported while
 * that part is absent is dropped.
 */
#include "levels/LevelContactSink.h"

#include "entities/Hero.h"
#include "entities/enemies/EnemiesManager.h"
#include "levels/Level.h"
#include "levels/collisions/CollisionsManager.h"
#include "levels/collisions/PunchMachineCollision.h"
#include "levels/destructions/WeaponsManager.h"

namespace quakemor {

void LevelContactSink::inflictBrickDamages(double amount)
{
    if (level->hero) level->hero->inflictBrickDamages(amount);
}

void LevelContactSink::heroHitBrick(const b2Vec2& normal, double impulse, int x, int y)
{
    if (level->hero) level->hero->hitBrick(normal, impulse, x, y);
}

// Only marks the brick; the destroy passes in Level::update act on the mark, so no brick is
// removed from within the contact call.
void LevelContactSink::flagBrick(b2Fixture* brick) { level->fetchAndFlagTheBrickForDestruction(brick); }

void LevelContactSink::weaponHitBrick(b2Fixture* weapon, double impulse, int x, int y)
{
    if (level->weaponsManager) level->weaponsManager->hitBrick(weapon, impulse, x, y);
}

void LevelContactSink::hitEnemy(b2Fixture* fixture)
{
    if (!level->enemiesManager) {
        return;
    }
    // A fixture that belongs to no enemy yields null and is ignored.
    if (Enemy* enemy = level->enemiesManager->getEnemyByFixture(fixture)) {
        enemy->dispatchHit();
    }
}

void LevelContactSink::hurtBoss()
{
    if (level->enemiesManager) level->enemiesManager->hurtBoss();
}

void LevelContactSink::weaponHitEnemy(b2Fixture* weapon, b2Fixture* enemy, double impulse)
{
    if (level->weaponsManager) level->weaponsManager->hitEnemy(weapon, enemy, impulse);
}

void LevelContactSink::hitPunch(double impulse)
{
    if (!level->collisionsManager) {
        return;
    }
    // The manager may have no punch machine, so its pointer is tested apart from the manager's
    // own.
    if (PunchMachineCollision* machine = level->collisionsManager->punchMachine()) {
        machine->hitPunch(impulse);
    }
}

} // namespace quakemor
