/*
 * Shows a card naming the level that was current on entry. The panel is centred in a scaled
 * container under the root movie, and leaving removes that container before releasing it. Each
 * step ends by calling the matching Game method.
 */
#include "states/LevelComingState.h"

#include <string>

#include "Game.h"
#include "Utils.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/display/TextField.h"

namespace quakemor {

void LevelComingState::enterState(Game& game)
{
    level = Utils::CurrentLevel;
    container_ = std::make_shared<platform::DisplayContainer>();
    container_->scaleX = container_->scaleY = Utils::GFX_SCALE;
    auto panel = platform::ArtCatalogue::Create("LevelComingPanel");
    panel->x = static_cast<int>(Utils::WIDTH * 0.5);
    panel->y = static_cast<int>(Utils::HEIGHT * 0.5);
    // If the panel has no text field of this name, the cast gives null and the panel is shown
    // unchanged.
    if (const auto text = std::dynamic_pointer_cast<platform::TextField>(panel->findByName("levelText"))) {
        text->text = "Level " + std::to_string(level) + " is coming";
    }
    container_->addChild(panel);
    Utils::rootMovie->addChild(container_);
    game.enterLevelState();
}

void LevelComingState::updateState(Game& game) { game.updateLevelState(); }

void LevelComingState::exitState(Game& game)
{
    container_->removeFromParent();
    container_.reset();
    game.exitLevelState();
}

} // namespace quakemor
