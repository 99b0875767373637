/*
 * Lets the player browse levels and start one. The arrows change only currentLevel, a local copy;
 * after each step showCounter and then enableDisableButtons redraw the screen, in that order. Play
 * and the back key both raise choiceMade, but only play stores the shown level in
 * Utils::CurrentLevel and the save slot. choiceTaken_ lets the first of the two win.
 */
#include "states/LevelSelectionState.h"

#include <algorithm>

#include "Game.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/display/Stage.h"

namespace quakemor {

LevelSelectionState::LevelSelectionState() = default;
LevelSelectionState::~LevelSelectionState() = default;

void LevelSelectionState::enterState(Game& game)
{
    openMenu();
    levelSelectionBackground = platform::ArtCatalogue::Create("LevelSelectionBackground");
    levelSelectionBackground->gotoAndStop(1);
    levelSelectionBackground->x = static_cast<int>(Utils::WIDTH * 0.5);
    levelSelectionBackground->y = static_cast<int>(Utils::HEIGHT * 0.5);
    container->addChild(levelSelectionBackground);

    // A level out of range (a damaged store) would run the arrows and the unlock table out.
    Utils::CurrentLevel = std::clamp(Utils::CurrentLevel, 1, Utils::LAST_LEVEL);
    // Taken after the clamp, so the back key also restores a level within range.
    back_up_level = Utils::CurrentLevel;
    currentLevel = Utils::CurrentLevel;
    showCounter();
    choiceMade = false;
    choiceTaken_ = false;
    Utils::ResetGameplay();

    for (const char* name : {"sxButton", "dxButton", "playButton"}) {
        buttons.listen(*levelSelectionBackground, name, [this](platform::MouseEvent& event) { selectLevel(event); });
    }
    enableDisableButtons();
    game.enterLevelSelectionState();
    keyListener_ = Utils::rootStage->addKeyListener([this](platform::KeyEvent& event) { onKeyDown(event); });
}

void LevelSelectionState::updateState(Game& game)
{
    updateMenu();
    game.updateLevelSelectionState();
}

void LevelSelectionState::exitState(Game& game)
{
    // The listener captures this state, so it must go before the state does.
    Utils::rootStage->removeKeyListener(keyListener_);
    closeMenu();
    levelSelectionBackground.reset();
    game.exitLevelSelectionState();
}

bool LevelSelectionState::shownLevelUnlocked() const
{
    // Levels count from 1 and the unlock table from 0, so level 3 reads entry 2. An index outside
    // the table counts as locked.
    const int index = currentLevel - 1;
    return index >= 0 && index < GameSlot::LEVEL_ENTRIES &&
           Utils::Slot.levelUnlocked[static_cast<std::size_t>(index)];
}

void LevelSelectionState::showCounter()
{
    if (const auto counter = levelSelectionBackground->clip("levelCounter")) {
        // Level n is on frame n + 1, so level 1 shows frame 2. Frame 1 is kept for locked levels.
        counter->gotoAndStop(currentLevel + 1);
    }
}

void LevelSelectionState::selectLevel(platform::MouseEvent& event)
{
    if (event.currentTarget == nullptr) {
        return;
    }
    const std::string& name = event.currentTarget->name;
    if (name == "sxButton") {
        // This test keeps currentLevel from dropping below 1; the one for dxButton stops it at
        // LAST_LEVEL.
        if (!sxEnabled_) {
            return;
        }
        SoundSystem::PlaySound("back");
        --currentLevel;
        showCounter();
        enableDisableButtons();
    } else if (name == "dxButton") {
        if (!dxEnabled_) {
            return;
        }
        SoundSystem::PlaySound("back");
        ++currentLevel;
        showCounter();
        enableDisableButtons();
    } else if (name == "playButton") {
        // A locked level can be browsed to but not started, and a second press after a choice does
        // nothing.
        if (!shownLevelUnlocked() || choiceTaken_) {
            return;
        }
        choiceTaken_ = true;
        SoundSystem::PlaySound("confirm");
        choiceMade = true;
        Utils::CurrentLevel = currentLevel;
        Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL] = currentLevel;
        Utils::Slot.gameVariables[GameSlot::VARIABLE_LAST_LEVEL_WON_SELECTED] = currentLevel;
    }
}

void LevelSelectionState::onKeyDown(platform::KeyEvent& event)
{
    if (event.key != platform::Key::Back) {
        return;
    }
    // The default action is stopped even when a choice was already made, so a repeated back press
    // has no other effect.
    event.preventDefault();
    event.stopPropagation();
    if (choiceTaken_) {
        return;
    }
    choiceTaken_ = true;
    SoundSystem::PlaySound("confirm");
    choiceMade = true;
    // Browsing is discarded: the level from entry stands, and the slot's last-level variables are
    // not written.
    Utils::CurrentLevel = back_up_level;
}

void LevelSelectionState::enableDisableButtons()
{
    const bool lastShown = currentLevel == Utils::LAST_LEVEL;
    sxEnabled_ = currentLevel != 1;
    dxEnabled_ = !lastShown;
    playEnabled_ = shownLevelUnlocked();
    MenuButtons::ShowEnabled(levelSelectionBackground->findByName("sxButton").get(), sxEnabled_);
    MenuButtons::ShowEnabled(levelSelectionBackground->findByName("dxButton").get(), dxEnabled_);
    MenuButtons::ShowEnabled(levelSelectionBackground->findByName("playButton").get(), playEnabled_);
    if (const auto snacks = levelSelectionBackground->findByName("allSnacksCollected")) {
        snacks->visible = lastShown;
        if (const auto clip = std::dynamic_pointer_cast<platform::Clip>(snacks); clip && lastShown) {
            clip->gotoAndStop(1);
        }
    }
    // Has to come after showCounter, whose level frame it replaces with frame 1 when the level is
    // locked.
    if (!playEnabled_) {
        if (const auto counter = levelSelectionBackground->clip("levelCounter")) {
            counter->gotoAndStop(1);
        }
    }
}

} // namespace quakemor
