/*
 * Runs one level from entry to exit and reports its end through levelEnd and choice. Either the
 * back key or a game over sets that pair, and whichever comes first keeps its choice.
 */
#include "states/MinimalLevelState.h"

#include <algorithm>

#include "Game.h"
#include "Utils.h"
#include "levels/Level.h"
#include "levels/LevelVariant.h"
#include "platform/core/Trace.h"
#include "platform/display/Stage.h"

namespace quakemor {

MinimalLevelState::MinimalLevelState() = default;

MinimalLevelState::~MinimalLevelState() = default;

void MinimalLevelState::enterState(Game& game)
{
    // The clamped number is written back, so a value below FIRST becomes FIRST for other readers
    // of CurrentLevel too.
    Utils::CurrentLevel = std::clamp(Utils::CurrentLevel, LevelVariant::FIRST, LevelVariant::LAST);
    levelNumber = Utils::CurrentLevel;
    level_ = Level::Create(Utils::CurrentLevel, error_);
    // A failed build leaves the screen running without a level; the back key still works.
    if (!level_) {
        platform::Trace("WARNING! Level " + std::to_string(Utils::CurrentLevel) + " not built: " + error_);
    }
    keyListener_ = Utils::rootStage->addKeyListener([this](platform::KeyEvent& event) {
        if (event.key != platform::Key::Back) {
            return;
        }
        event.preventDefault();
        if (!levelEnd) {
            choice = Game::CHOICE_TITLE;
            levelEnd = true;
        }
    });
    game.enterLevelState();
}

void MinimalLevelState::updateState(Game& game)
{
    // A pause stops only the level, while the game's own update below goes on.
    if (level_ && !Utils::PauseOn && !Utils::KaijuOn) {
        level_->update();
    }
    // Game over: the same level again, from no points.
    if (level_ && level_->GAME_OVER_FLAG && !levelEnd) {
        level_->FREEZE_FLAG = true;
        choice = Game::CHOICE_RETRY;
        levelEnd = true;
    }
    game.updateLevelState();
}

void MinimalLevelState::exitState(Game& game)
{
    // The listener captures this, so it must not outlive the screen.
    Utils::rootStage->removeKeyListener(keyListener_);
    if (level_) {
        level_->exitLevel();
        level_.reset();
    }
    game.exitLevelState();
}

} // namespace quakemor
