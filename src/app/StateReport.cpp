#include "app/StateReport.h"

#include <nlohmann/json.hpp>

#include "Game.h"
#include "Main.h"
#include "Utils.h"
#include "entities/Hero.h"
#include "levels/Level.h"
#include "states/MinimalLevelState.h"

namespace quakemor::app {

std::string stateReportJson(Main& main, int ticks, int levelsWon)
{
    nlohmann::json report;
    IState* screen = main.game().currentState();
    report["screen"] = screen != nullptr ? nlohmann::json(screen->className()) : nlohmann::json(nullptr);
    report["ticks"] = ticks;
    report["level"] = Utils::CurrentLevel;
    report["points"] = Utils::PlayerPointsToReach;
    const Level* level = main.game().levelState != nullptr ? main.game().levelState->level() : nullptr;
    report["energy"] = level != nullptr && level->hero ? nlohmann::json(level->hero->ENERGY) : nlohmann::json(nullptr);
    report["monster_x"] = level != nullptr && level->hero ? nlohmann::json(level->hero->xPos) : nlohmann::json(nullptr);
    report["bricks_alive"] = nullptr;
    report["bricks_destroyed"] = nullptr;
    report["enemies_alive"] = nullptr;
    report["levels_won"] = levelsWon;
    report["panel"] = nullptr;
    return report.dump(2) + "\n";
}

} // namespace quakemor::app
