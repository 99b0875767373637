// Game over and the win: the save of a won level, the level-complete panel with its streak bar,
// and the skin that every fourth win hands out.

#include "states/LevelState.h"

#include <algorithm>
#include <vector>

#include "Game.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "game_utils/AchievementsManager.h"
#include "game_utils/GameSlot.h"
#include "game_utils/SaveManager.h"
#include "interfaces/SoundHud.h"
#include "levels/Level.h"
#include "platform/core/Random.h"

namespace quakemor {

namespace {

// Turns the end of a level into a request to leave, made of levelEnd and a choice, and keeps the
// player's progress in Utils::Slot, written out by SaveManager. A loss asks for a retry at once,
// and a win on the last level asks for the ending. Any other win saves the next level first, then
// opens the complete panel, which advanceLevelCompletePanel drives one call at a time: slide in,
// fill the bar, hold, store the streak and perhaps hand out a skin.
int& gameVariable(int index) { return Utils::Slot.gameVariables[static_cast<std::size_t>(index)]; }

} // namespace

// The range is checked before the cast, since a negative number would turn into a huge index.
// Anything out of range counts as locked.
bool LevelState::skinUnlocked(int skin)
{
    return skin >= 0 && skin < GameSlot::LEVEL_ENTRIES && Utils::Slot.skinUnlocked[static_cast<std::size_t>(skin)];
}

// ----------------------------------------------------------------------------- game over and win

void LevelState::gameOver()
{
    setFrozen(true);
    levelEnd = true;
    choice = Game::CHOICE_RETRY;
}

int LevelState::streak() const
{
    // A damaged store could hold anything here.
    const int stored = Utils::Slot.gameVariables[GameSlot::VARIABLE_STREAK];
    // The result is used as an index into the bar tables, so a value outside 0 to STREAK_STEPS - 1
    // becomes 0.
    return stored >= 0 && stored < STREAK_STEPS ? stored : 0;
}

void LevelState::levelWon()
{
    setFrozen(true);
    if (Utils::CurrentLevel >= Utils::LAST_LEVEL) {
        levelEnd = true;
        choice = Game::CHOICE_ENDING;
        SoundSystem::PlaySound("confirm");
        // After the ending the next game starts from level 1, in memory as in the store.
        Utils::CurrentLevel = 1;
        gameVariable(GameSlot::VARIABLE_LAST_LEVEL) = 1;
        SaveManager::SaveSlot();
        return;
    }
    // Kept for the whole panel, so the bar's target and hold time stay put when the stored streak
    // moves on.
    winStreak_ = streak();
    setBarWidth(BAR_START[static_cast<std::size_t>(winStreak_)]);
    showVeil();
    levelCompletePanel->scaleX = levelCompletePanel->scaleY = Utils::GFX_SCALE;
    attach(levelCompletePanel);
    if (const auto badge = levelCompletePanel->findByName("skinUnlocked")) {
        // Hidden on each win; unlockSkin shows it again when a skin is handed out.
        badge->visible = false;
    }
    startSlideIn(*levelCompletePanel,
                 COMPLETE_PANEL_DROP + (Utils::SCREEN_HEIGHT - levelCompletePanel->height()) / 2.0);
    levelCompletePanelEntering = true;
    if (level_ && level_->soundHud) {
        level_->soundHud->disablePause();
    }
    // The next level is saved before the panel has slid in, so closing the game during the
    // animation does not lose it. The streak is saved later, after the hold.
    timeToSave();
}

// Must run once per win, as each call moves on a level. Levels count from 1 and entries from 0:
// winning level 3 makes CurrentLevel 4 and unlocks entry 3.
void LevelState::timeToSave()
{
    Utils::CurrentLevel += 1;
    gameVariable(GameSlot::VARIABLE_LAST_LEVEL) = Utils::CurrentLevel;
    const int index = Utils::CurrentLevel - 1;
    if (index >= 0 && index < GameSlot::LEVEL_ENTRIES) {
        Utils::Slot.levelUnlocked[static_cast<std::size_t>(index)] = true;
    }
    SaveManager::SaveSlot();
}

void LevelState::setBarWidth(double width)
{
    // The width is kept apart from the artwork, so the filling still finishes when the panel has
    // no bar child.
    barWidth = width;
    if (const auto bar = levelCompletePanel->findByName("bar")) {
        bar->setWidth(width);
    }
}

void LevelState::advanceLevelCompletePanel()
{
    if (levelCompletePanelEntering) {
        if (slideIn(*levelCompletePanel, COMPLETE_SLIDE)) {
            levelCompletePanelEntering = false;
            levelCompletePanelStaying = true;
        }
    } else if (levelCompletePanelStaying) {
        restLevelCompletePanel();
    }
}

// Three phases run in order, with -1 in a counter meaning its phase has not begun. The checks
// follow one another without else, so a phase that ends lets the next one count in the same call.
void LevelState::restLevelCompletePanel()
{
    const int step = winStreak_;
    // 1. The bar fills by one step.
    if (exit_level_counter == -1) {
        const double target = BAR_TARGET[static_cast<std::size_t>(step)];
        double width = barWidth + BAR_GROWTH;
        if (width >= target) {
            width = target;
            exit_level_counter = 0;
        }
        setBarWidth(width);
    }
    // 2. It holds, then the streak moves on, with a skin at its fourth step.
    if (wait_longer_counter == -1 && exit_level_counter >= 0) {
        ++exit_level_counter;
        // An exact match makes the streak move once. The call that fills the bar already counts as
        // 1.
        if (exit_level_counter == HoldFrames(step)) {
            int next = step + 1;
            // With four steps, streak 3 gives 4 and wraps to 0, which is the sign that a skin is
            // due.
            if (next >= STREAK_STEPS) {
                next = 0;
            }
            gameVariable(GameSlot::VARIABLE_STREAK) = next;
            // With every skin already unlocked the streak still wraps, but the screen leaves
            // without the extra wait.
            if (next == 0 && areSkinsAvailable()) {
                unlockSkin();
                wait_longer_counter = 0;
            }
            SaveManager::SaveSlot();
            if (wait_longer_counter == -1) {
                levelEnd = true;
                choice = Game::CHOICE_NEXT_LEVEL;
            }
        }
    }
    // 3. A new skin shows a little longer.
    if (wait_longer_counter >= 0) {
        ++wait_longer_counter;
        if (wait_longer_counter == UNLOCK_WAIT_FRAMES) {
            levelEnd = true;
            choice = Game::CHOICE_NEXT_LEVEL;
        }
    }
}

bool LevelState::areSkinsAvailable() const
{
    // Skin 0 is every player's from the start; only the others are ever handed out.
    for (int skin = 1; skin < SKINS; ++skin) {
        if (!skinUnlocked(skin)) return true;
    }
    return false;
}

// Draws one locked skin at random, makes it the current one and saves. Returns the skin, or -1
// when none is locked.
int LevelState::unlockSkin()
{
    std::vector<int> locked;
    for (int skin = 1; skin < SKINS; ++skin) {
        if (!skinUnlocked(skin)) locked.push_back(skin);
    }
    if (locked.empty()) {
        return -1;
    }
    // With skins 2, 4 and 5 locked, a draw of 0.5 gives 1.5, cut to position 1, so skin 4. The
    // upper bound keeps a draw of 1.0 inside the list.
    const auto position = std::min(static_cast<std::size_t>(platform::Random::Next() * static_cast<double>(locked.size())),
                                   locked.size() - 1);
    const int pick = locked[position];
    gameVariable(GameSlot::VARIABLE_CURRENT_SKIN) = pick;
    Utils::Slot.skinUnlocked[static_cast<std::size_t>(pick)] = true;
    if (level_) level_->changeKaiju(pick);
    if (const auto badge = std::dynamic_pointer_cast<platform::Clip>(levelCompletePanel->findByName("skinUnlocked"))) {
        badge->visible = true;
        // The skin number serves as the frame number; skin 0 is never drawn, so the frame is at
        // least 1.
        badge->gotoAndStop(pick);
    }
    AchievementsManager::SubmitAchievement("quakemor_" + std::to_string(pick));
    SaveManager::SaveSlot();
    return pick;
}

} // namespace quakemor
