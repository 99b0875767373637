/*
 * Turns counters that restart with each level into totals for the whole run. Each observation
 * takes a snapshot of the current level's counters, adds the growth since the previous snapshot
 * and keeps the new one for next time. Tick timing remembers its own screen, level and frame, so
 * the two can be fed independently. Percentiles are worked out only when asked for, from the
 * stored times.
 */
#include "app/RunStats.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "Game.h"
#include "Utils.h"
#include "Main.h"
#include "entities/Hero.h"
#include "entities/enemies/EnemiesManager.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "levels/Level.h"
#include "levels/decorations/DecorationsManager.h"
#include "levels/items/ItemsManager.h"
#include "platform/core/Trace.h"
#include "states/LevelState.h"

namespace quakemor::app {

// A manager the level lacks leaves its counts at zero or empty, so the subtraction in the caller
// needs no special case.
RunStats::LevelCounts RunStats::countsOf(const Level& level)
{
    LevelCounts counts;
    if (level.enemiesManager) {
        counts.spawned = level.enemiesManager->spawnedByKind;
        counts.destroyed = level.enemiesManager->destroyedCount;
    }
    if (level.enemyBulletsManager) {
        counts.fired = level.enemyBulletsManager->bulletsFired;
        counts.shot = level.enemyBulletsManager->shotsFired;
        counts.dropped = level.enemyBulletsManager->shotsDropped;
    }
    if (level.itemsManager) counts.collected = level.itemsManager->itemsCollected;
    if (level.decorationsManager) counts.released = level.decorationsManager->decorationsReleased;
    return counts;
}

namespace {
// Adds to `total` what each key of `now` gained over `before`.
template <typename Counts> void addGrowth(std::map<std::string, int>& total, const Counts& now, const Counts& before)
{
    // With 3 of a key before and 5 now, the total gains 2; a key not seen before gains its whole
    // count. A key without growth still gets an entry in the total.
    for (const auto& [key, count] : now) {
        const auto seen = before.find(key);
        total[key] += count - (seen != before.end() ? seen->second : 0);
    }
}
} // namespace

void RunStats::observe(Main& main)
{
    const LevelState* screen = main.game().levelState;
    const Level* level = screen != nullptr ? screen->level() : nullptr;
    if (level == nullptr) {
        // Forgetting the level makes the next one count as new whatever its frame number; the run
        // totals stay.
        level_ = nullptr;
        wonBefore_ = overBefore_ = false;
        return;
    }
    // A new level (possibly at the old one's address) starts its counts and flags from zero.
    if (level != level_ || level->frames() < levelFrames_) {
        level_ = level;
        // An empty snapshot means that whatever the level counted before this first look is added
        // in full.
        seen_ = {};
        levelEnergyMin_ = std::numeric_limits<double>::infinity();
        levelNumber_ = Utils::CurrentLevel; // the store moves on to the next level when this one is won
        wonBefore_ = overBefore_ = false;
    }
    // Stored after the comparison above: if the last look was at frame 900 and this one is at
    // frame 1, the level was replaced even though the pointer matches.
    levelFrames_ = level->frames();

    // Flags count the tick they rise.
    if (level->hero) {
        // Taken before the win is traced, so the energy of the winning tick is included.
        levelEnergyMin_ = std::min(levelEnergyMin_, level->hero->ENERGY);
    }
    if (level->LEVEL_WON_FLAG && !wonBefore_) {
        ++levelsWon;
        // Level authors read how hard a level played from this line.
        platform::Trace("Level " + std::to_string(levelNumber_) + " won at frame " +
                        std::to_string(level->frames()) + ", lowest energy " +
                        std::to_string(static_cast<int>(std::lround(levelEnergyMin_))));
    }
    // A flag that stays up is counted once; it must be seen down, or the level replaced, to count
    // again.
    wonBefore_ = level->LEVEL_WON_FLAG;
    if (level->GAME_OVER_FLAG && !overBefore_) {
        ++gameOvers;
    }
    overBefore_ = level->GAME_OVER_FLAG;
    if (level->hero) {
        energyMin = std::min(energyMin, level->hero->ENERGY);
    }

    const LevelCounts now = countsOf(*level);
    addGrowth(enemiesSpawned, now.spawned, seen_.spawned);
    addGrowth(shotsFired, now.shot, seen_.shot);
    addGrowth(shotsDropped, now.dropped, seen_.dropped);
    enemiesDestroyed += now.destroyed - seen_.destroyed;
    bulletsFired += now.fired - seen_.fired;
    itemsCollected += now.collected - seen_.collected;
    decorationsReleased += now.released - seen_.released;
    // Without this the next tick would add the same growth again.
    seen_ = now;
}

void RunStats::timeTick(Main& main, double milliseconds)
{
    const IState* screen = main.game().currentState();
    const LevelState* levelScreen = main.game().levelState;
    const Level* level = levelScreen != nullptr ? levelScreen->level() : nullptr;
    const int frames = level != nullptr ? level->frames() : 0;
    // Compared before the remembered values are overwritten. Screens without a level are timed
    // too, since their frame stays 0 and passes the check.
    const bool sameScreen = screen == timedScreen_ && level == timedLevel_ && frames >= timedLevelFrames_;
    timedScreen_ = screen;
    timedLevel_ = level;
    timedLevelFrames_ = frames;
    if (sameScreen) {
        tickMs_.push_back(milliseconds);
    }
}

std::optional<RunStats::TickTimes> RunStats::tickTimes() const
{
    if (tickMs_.empty()) {
        return std::nullopt;
    }
    // Sorts a copy, as this const method must leave the stored times alone.
    std::vector<double> sorted = tickMs_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest time at least that share of the ticks stay within.
    const auto rank = [&](double share) {
        // With 10 ticks, a share of 0.5 gives rank 5 and 0.99 gives ceil(9.9) = 10, which are
        // indexes 4 and 9. The clamp keeps the rank between 1 and the number of ticks.
        const auto index = static_cast<std::size_t>(std::ceil(share * static_cast<double>(sorted.size())));
        return sorted[std::clamp<std::size_t>(index, 1, sorted.size()) - 1];
    };
    return TickTimes{rank(0.5), rank(0.99), sorted.back()};
}

} // namespace quakemor::app
