/*
 * Holds one backdrop and passes the level's update and scrolling calls on to it. Without a
 * backdrop these calls do nothing, so they may still arrive after teardown.
 */
#include "levels/backgrounds/BackgroundManager.h"

#include "Utils.h"
#include "levels/backgrounds/LowQualityBackground.h"

namespace quakemor {

// CurrentLevel is read once here, so changing it later does not change the backdrop.
BackgroundManager::BackgroundManager(Level& owner) : BackgroundManager(&owner, Utils::CurrentLevel) {}

BackgroundManager::BackgroundManager(Level* owner, int levelNumber) : level(owner) { initBackground(levelNumber); }

void BackgroundManager::initBackground(int levelNumber)
{
    currentBackground = std::make_unique<LowQualityBackground>(level, levelNumber);
}

void BackgroundManager::update()
{
    if (currentBackground) currentBackground->update();
}

void BackgroundManager::updateScreenPosition(const Camera& camera)
{
    if (currentBackground) currentBackground->updateScreenPosition(camera);
}

void BackgroundManager::postUpdateScreenPosition(const Camera& camera)
{
    if (currentBackground) currentBackground->postUpdateScreenPosition(camera);
}

void BackgroundManager::destroyBackgroundManager()
{
    if (currentBackground) {
        // This has to come before the reset, since the defaulted destructor does not take the clip
        // off the panel.
        currentBackground->destroyBackground();
        currentBackground.reset();
    }
    level = nullptr;
}

} // namespace quakemor
