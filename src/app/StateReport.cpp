/*
 * Builds one JSON object from the game's present state and the totals gathered over the run.
 * Values read from the level on screen describe that level alone and become null when it or the
 * part they need is absent, whereas the totals remain after a level is gone. Every key is written
 * in either case, so a reader can tell an absent value from a zero.
 */
#include "app/StateReport.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "Game.h"
#include "Main.h"
#include "Utils.h"
#include "app/RunStats.h"
#include "entities/Hero.h"
#include "entities/enemies/EnemiesManager.h"
#include "levels/Level.h"
#include "levels/buildings/BuildingsManager.h"
#include "levels/decorations/DecorationsManager.h"
#include "platform/core/PeakMemory.h"
#include "states/LevelState.h"

namespace quakemor::app {

std::string stateReportJson(Main& main, int ticks, const RunStats& stats)
{
    nlohmann::json report;
    IState* screen = main.game().currentState();
    // Both arms are wrapped as JSON because the conditional operator needs a common type for a
    // string and a null; the same holds for the choices below.
    report["screen"] = screen != nullptr ? nlohmann::json(screen->className()) : nlohmann::json(nullptr);
    report["ticks"] = ticks;
    // The stored number moves on when a level is won, so it can name the next level while the won
    // one is still on screen.
    report["level"] = Utils::CurrentLevel;
    report["points"] = Utils::PlayerPointsToReach;
    const LevelState* levelScreen = main.game().levelState;
    // Null on other screens, and also on a level screen that holds no level.
    const Level* level = levelScreen != nullptr ? levelScreen->level() : nullptr;
    report["energy"] = level != nullptr && level->hero ? nlohmann::json(level->hero->ENERGY) : nlohmann::json(nullptr);
    report["monster_x"] = level != nullptr && level->hero ? nlohmann::json(level->hero->xPos) : nlohmann::json(nullptr);
    const bool city = level != nullptr && level->buildingsManager;
    report["bricks_alive"] = city ? nlohmann::json(level->buildingsManager->bricksAlive()) : nlohmann::json(nullptr);
    report["bricks_destroyed"] = city ? nlohmann::json(level->buildingsManager->bricksDestroyed) : nlohmann::json(nullptr);
    const bool roster = level != nullptr && level->enemiesManager;
    // Empty slots in the list are skipped: five slots with two empty give 3.
    report["enemies_alive"] =
        roster ? nlohmann::json(std::count_if(level->enemiesManager->enemies.begin(), level->enemiesManager->enemies.end(),
                                              [](const auto& enemy) { return enemy != nullptr; }))
               : nlohmann::json(nullptr);
    report["levels_won"] = stats.levelsWon;
    report["game_overs"] = stats.gameOvers;
    // The minimum stays infinite until a hero has been observed, and JSON has no number for
    // infinity.
    report["energy_min"] = std::isfinite(stats.energyMin) ? nlohmann::json(stats.energyMin) : nlohmann::json(nullptr);
    // The maps become JSON objects keyed by name, and an empty map gives an empty object, not
    // null.
    report["enemies_spawned"] = stats.enemiesSpawned;
    report["enemies_destroyed"] = stats.enemiesDestroyed;
    report["bullets_fired"] = stats.bulletsFired;
    report["shots_fired"] = stats.shotsFired;
    report["shots_dropped"] = stats.shotsDropped;
    report["items_collected"] = stats.itemsCollected;
    // Made in the level on screen; released over the whole run, as the other counts.
    report["decorations"] =
        level != nullptr && level->decorationsManager ? nlohmann::json(level->decorationsManager->decorationsMade)
                                                      : nlohmann::json(nullptr);
    report["decorations_released"] = stats.decorationsReleased;
    const char* panel = levelScreen != nullptr ? levelScreen->panelShown() : nullptr;
    report["panel"] = panel != nullptr ? nlohmann::json(panel) : nlohmann::json(nullptr);
    // The error text is reported only while the level screen is up without a level; once a level
    // exists, the key is null.
    const bool refused = levelScreen != nullptr && level == nullptr && !levelScreen->error().empty();
    report["layout_error"] = refused ? nlohmann::json(levelScreen->error()) : nlohmann::json(nullptr);
    if (const auto times = stats.tickTimes()) {
        // Pairs that each start with a string make an object here, not an array of arrays.
        report["tick_ms"] = {{"p50", times->p50}, {"p99", times->p99}, {"max", times->max}};
    } else {
        report["tick_ms"] = nullptr;
    }
    const auto peak = platform::peakResidentMegabytes();
    report["peak_rss_mb"] = peak ? nlohmann::json(*peak) : nlohmann::json(nullptr);
    // The library's default object sorts its keys, so the output is alphabetical and not in the
    // order of the assignments above. Text that is not valid UTF-8 makes the dump throw.
    return report.dump(2) + "\n";
}

} // namespace quakemor::app
