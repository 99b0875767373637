#include "app/RunStats.h"

#include <algorithm>

#include "Game.h"
#include "Main.h"
#include "entities/Hero.h"
#include "entities/enemies/EnemiesManager.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "levels/Level.h"
#include "levels/decorations/DecorationsManager.h"
#include "levels/items/ItemsManager.h"
#include "states/LevelState.h"

namespace quakemor::app {

RunStats::LevelCounts RunStats::countsOf(const Level& level)
{
    LevelCounts counts;
    if (level.enemiesManager) {
        counts.spawned = level.enemiesManager->spawnedByKind;
        counts.destroyed = level.enemiesManager->destroyedCount;
    }
    if (level.enemyBulletsManager) counts.fired = level.enemyBulletsManager->bulletsFired;
    if (level.itemsManager) counts.collected = level.itemsManager->itemsCollected;
    if (level.decorationsManager) counts.released = level.decorationsManager->decorationsReleased;
    return counts;
}

void RunStats::observe(Main& main)
{
    const LevelState* screen = main.game().levelState;
    const Level* level = screen != nullptr ? screen->level() : nullptr;
    if (level == nullptr) {
        level_ = nullptr;
        wonBefore_ = overBefore_ = false;
        return;
    }
    // A new level (possibly at the old one's address) starts its counts and flags from zero.
    if (level != level_ || level->frames() < levelFrames_) {
        level_ = level;
        seen_ = {};
        wonBefore_ = overBefore_ = false;
    }
    levelFrames_ = level->frames();

    // Flags count the tick they rise.
    if (level->LEVEL_WON_FLAG && !wonBefore_) {
        ++levelsWon;
    }
    wonBefore_ = level->LEVEL_WON_FLAG;
    if (level->GAME_OVER_FLAG && !overBefore_) {
        ++gameOvers;
    }
    overBefore_ = level->GAME_OVER_FLAG;
    if (level->hero) {
        energyMin = std::min(energyMin, level->hero->ENERGY);
    }

    const LevelCounts now = countsOf(*level);
    for (const auto& [kind, count] : now.spawned) {
        const auto before = seen_.spawned.find(kind);
        enemiesSpawned[kind] += count - (before != seen_.spawned.end() ? before->second : 0);
    }
    enemiesDestroyed += now.destroyed - seen_.destroyed;
    bulletsFired += now.fired - seen_.fired;
    itemsCollected += now.collected - seen_.collected;
    decorationsReleased += now.released - seen_.released;
    seen_ = now;
}

} // namespace quakemor::app
