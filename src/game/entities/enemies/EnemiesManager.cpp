/*
 * Owns the level's enemies, from turning layout records into objects to destroying them. Each
 * update first spawns the records the camera has come near, then runs the enemies in roster order
 * and removes those that raised their destroy flag. Spawns from the layout, the boss and the flies
 * it launches all go through one append, which also counts them by kind. Hits and hurts are passed
 * on as requests that the enemies act on in their own update. Finished enemies leave null slots,
 * so every walk over the roster checks for them.
 */
#include "entities/enemies/EnemiesManager.h"

#include <algorithm>

#include "Utils.h"
#include "entities/AnimationManager.h"
#include "entities/enemies/BossEnemy.h"
#include "entities/enemies/FlyEnemy.h"
#include "entities/enemies/HeliEnemy.h"
#include "entities/enemies/MissileEnemy.h"
#include "entities/enemies/SmallHeliEnemy.h"
#include "entities/enemies/SmallTankEnemy.h"
#include "entities/enemies/behaviours/EnemyStates.h"
#include "levels/Camera.h"
#include "levels/GenericScript.h"
#include "levels/Level.h"
#include "levels/ScriptManager.h"

namespace quakemor {

namespace {
// Layout record types.
constexpr int HELI = 0;
constexpr int SMALL_HELI = 1;
constexpr int SMALL_TANK = 2;
constexpr int FLY = 3;
constexpr int MISSILE_HELI = 4;
} // namespace

EnemiesManager::EnemiesManager(Level& owner) : level(&owner) {}

EnemiesManager::~EnemiesManager() = default;

void EnemiesManager::update()
{
    if (level == nullptr || level->initialDelay != -1) {
        return;
    }
    fetchNewEnemies();
    // The length is read again at every step: an enemy appended meanwhile (a fly the boss
    // launches) is updated in this same pass.
    for (std::size_t i = 0; i < enemies.size(); ++i) {
        // The plain pointer stays good if update() appends and the vector reallocates, because
        // only the owning pointers move. A reference to the slot would not, which is why the slot
        // is indexed again below.
        Enemy* enemy = enemies[i].get();
        if (enemy == nullptr) {
            continue;
        }
        enemy->update();
        if (enemy->destroy) {
            // Only an enemy that went through its explosion reaches GameOver.
            if (enemy->currentState == AnimationManager::IsGameOverState) {
                ++destroyedCount;
            }
            enemy->destroyEnemy();
            // Emptied rather than erased, so the indices of the enemies after it do not shift
            // during the pass.
            enemies[i].reset();
        }
    }
}

void EnemiesManager::fetchNewEnemies()
{
    if (!level->scriptManager || !level->camera) {
        return;
    }
    const double reach = level->camera->x() + Utils::WIDTH + SPAWN_REACH;
    for (std::unique_ptr<GenericScript>& record : level->scriptManager->levelEnemies) {
        // The whole list is scanned each time, so the records need no order by x. With the camera
        // at 100 and a view 320 px wide, reach is 452, and a record at exactly 452 spawns.
        if (!record || record->x > reach) {
            continue;
        }
        std::unique_ptr<Enemy> enemy = getEnemy(*record);
        // A record is used up even when its type is unknown and no enemy came of it; otherwise it
        // would be tried again in every update.
        record.reset();
        if (enemy) {
            append(std::move(enemy));
        }
    }
}

std::unique_ptr<Enemy> EnemiesManager::getEnemy(GenericScript& record)
{
    // The data moves into the enemy, so the record can make only one.
    std::unique_ptr<EnemyData> data = std::move(record.enemyData);
    switch (record.type) {
    case HELI:
        return Enemy::Make<HeliEnemy>(*level, record.x, record.y, std::move(data));
    case SMALL_HELI:
        return Enemy::Make<SmallHeliEnemy>(*level, record.x, record.y, std::move(data));
    case SMALL_TANK:
        return Enemy::Make<SmallTankEnemy>(*level, record.x, record.y, std::move(data));
    case FLY:
        return Enemy::Make<FlyEnemy>(*level, record.x, record.y, std::move(data));
    case MISSILE_HELI:
        return Enemy::Make<MissileEnemy>(*level, record.x, record.y, std::move(data));
    default:
        return nullptr;
    }
}

void EnemiesManager::append(std::unique_ptr<Enemy> enemy)
{
    // Asked of the finished object, so the virtual call gives the kind's own name.
    ++spawnedByKind[std::string(enemy->className())];
    enemies.push_back(std::move(enemy));
}

void EnemiesManager::updateScreenPosition(const Camera& camera)
{
    for (const auto& enemy : enemies) {
        if (enemy) enemy->updateScreenPosition(camera);
    }
}

void EnemiesManager::stopAllSprites()
{
    for (const auto& enemy : enemies) {
        if (enemy) enemy->stopSprite();
    }
}

void EnemiesManager::playAllSprites()
{
    for (const auto& enemy : enemies) {
        if (enemy) enemy->playSprite();
    }
}

void EnemiesManager::destroyEnemiesManager()
{
    for (auto& enemy : enemies) {
        if (enemy) {
            enemy->destroyEnemy();
            enemy.reset();
        }
    }
    enemies.clear();
    // With no level, update(), createLastBoss() and createNewFly() return at once, so nothing is
    // spawned after the teardown.
    level = nullptr;
}

void EnemiesManager::createLastBoss()
{
    if (level == nullptr || !level->camera) {
        return;
    }
    // Null data means no shift, so the boss starts at the view's right edge, truncated to a whole
    // pixel.
    append(Enemy::Make<BossEnemy>(*level, level->camera->x() + Utils::WIDTH, BossEnemy::BIRTH_Y, nullptr));
}

void EnemiesManager::createNewFly(double x, double y)
{
    if (level == nullptr) {
        return;
    }
    auto data = std::make_unique<EnemyData>();
    data->xShift = 0.0;
    // Filled in before Make, which attaches the behaviour before it returns.
    data->currentState = EnemyStates::FLY_BOSS;
    append(Enemy::Make<FlyEnemy>(*level, x, y, std::move(data)));
}

void EnemiesManager::hurtEnemies()
{
    for (const auto& enemy : enemies) {
        if (enemy && !enemy->isBoss()) {
            // Sets the flag directly instead of calling dispatchHit(), so ALIVE stays true.
            enemy->hitAsap = true;
        }
    }
}

void EnemiesManager::hurtBoss()
{
    const auto boss = std::find_if(enemies.begin(), enemies.end(),
                                   [](const std::unique_ptr<Enemy>& enemy) { return enemy && enemy->isBoss(); });
    if (boss != enemies.end()) {
        (*boss)->hurtBoss();
    }
}

Enemy* EnemiesManager::getEnemyByFixture(const b2Fixture* fixture) const
{
    for (const auto& enemy : enemies) {
        // The pointers are only compared, never followed. A destroyed enemy cannot match, as
        // destroyEnemy() clears its fixture list.
        if (enemy && std::find(enemy->fixtures.begin(), enemy->fixtures.end(), fixture) != enemy->fixtures.end()) {
            return enemy.get();
        }
    }
    return nullptr;
}

} // namespace quakemor
