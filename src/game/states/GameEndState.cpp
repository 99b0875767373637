#include "states/GameEndState.h"

#include "interfaces/SoundHud.h"

#include "Game.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "game_utils/AchievementsManager.h"
#include "interfaces/panels/MenuBackgroundPanel.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/display/Stage.h"

namespace quakemor {

GameEndState::GameEndState() = default;
GameEndState::~GameEndState() = default;

void GameEndState::enterState(Game& game)
{
    container = std::make_shared<platform::DisplayContainer>();
    container->scaleX = container->scaleY = Utils::GFX_SCALE;
    Utils::rootMovie->addChild(container);

    menuBackgroundPanel = std::make_shared<MenuBackgroundPanel>();
    menuBackgroundPanel->x = Utils::WIDTH * 0.5;
    menuBackgroundPanel->y = Utils::HEIGHT * 0.5;
    container->addChild(menuBackgroundPanel);

    endingBackground = platform::ArtCatalogue::Create("EndingBackground");
    endingBackground->x = (Utils::WIDTH - endingBackground->width()) * 0.5;
    endingBackground->y = (Utils::HEIGHT - endingBackground->height()) * 0.5;
    container->addChild(endingBackground);

    continued_ = false;
    continueButton_ = endingBackground->findByName("continueButton");
    if (continueButton_) {
        continueListener_ = continueButton_->addEventListener(platform::MouseEventType::Click,
                                                              [this](platform::MouseEvent&) { endGameHandler(); });
    }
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
    menuBackgroundPanel->update();
    scripts_.update(*endingBackground);
    game.updateGameEndState();
}

void GameEndState::exitState(Game& game)
{
    stopListening();
    menuBackgroundPanel->destroy();
    container->removeChild(menuBackgroundPanel.get());
    menuBackgroundPanel.reset();
    container->removeChild(endingBackground.get());
    endingBackground.reset();
    if (soundHud) {
        soundHud->deleteSoundHud();
        soundHud.reset();
    }
    container->removeFromParent();
    container.reset();
    game.exitGameEndState();
}

void GameEndState::stopListening()
{
    if (continueButton_) {
        continueButton_->removeEventListener(continueListener_);
        continueButton_.reset();
    }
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
