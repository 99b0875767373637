/*
 * Shows the ending screen and waits for one continue. Entering builds the artwork over the menu
 * and connects the button and the space key to the same handler, which raises readyToGetOut for
 * whoever runs the states. Updates keep the menu and the artwork's scripts going until exitState
 * takes everything down.
 */
#include "states/GameEndState.h"

#include "interfaces/SoundHud.h"

#include "Game.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "game_utils/AchievementsManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/display/Stage.h"

namespace quakemor {

GameEndState::GameEndState() = default;
GameEndState::~GameEndState() = default;

void GameEndState::enterState(Game& game)
{
    openMenu();
    endingBackground = platform::ArtCatalogue::Create("EndingBackground");
    endingBackground->x = (Utils::WIDTH - endingBackground->width()) * 0.5;
    endingBackground->y = (Utils::HEIGHT - endingBackground->height()) * 0.5;
    container->addChild(endingBackground);

    // Cleared on each entry; otherwise continue would be ignored when the same object is entered
    // again.
    continued_ = false;
    buttons.listen(*endingBackground, "continueButton", [this](platform::MouseEvent&) { endGameHandler(); });
    keyListener_ = Utils::rootStage->addKeyListener([this](platform::KeyEvent& event) { endGameKeyHandler(event); });
    readyToGetOut = false;
    // Without a level its pause and skin buttons stay hidden; it clears both requests.
    soundHud = std::make_unique<SoundHud>();
    AchievementsManager::SubmitAchievement("quakemor_6");
    scripts_.update(*endingBackground);
    game.enterGameEndState();
}

void GameEndState::updateState(Game& game)
{
    updateMenu();
    scripts_.update(*endingBackground);
    game.updateGameEndState();
}

void GameEndState::exitState(Game& game)
{
    // The callbacks capture this state, so they are disconnected before the artwork goes.
    stopListening();
    closeMenu();
    endingBackground.reset();
    if (soundHud) {
        soundHud->deleteSoundHud();
        soundHud.reset();
    }
    game.exitGameEndState();
}

void GameEndState::stopListening()
{
    buttons.stopAll();
    // Runs once from the handler and again on exit; zero marks the key listener as already
    // removed.
    if (keyListener_ != 0) {
        Utils::rootStage->removeKeyListener(keyListener_);
        keyListener_ = 0;
    }
}

void GameEndState::endGameHandler()
{
    if (continued_) {
        return;
    }
    continued_ = true;
    SoundSystem::PlaySound("confirm");
    stopListening();
    readyToGetOut = true;
}

void GameEndState::endGameKeyHandler(platform::KeyEvent& event)
{
    // The back key is not taken here: its default action applies.
    if (event.key == platform::Key::Space) {
        endGameHandler();
    }
}

} // namespace quakemor
