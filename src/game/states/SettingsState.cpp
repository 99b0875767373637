/*
 * Shows the credits artwork over the shared menu backdrop and waits for a way out. The back button
 * and the back key both set leaving_ and readyToGetOut, and leaving_ keeps a second press from
 * repeating the sound. The restore button bypasses that gate and quits the application. Each frame
 * moves the backdrop, the blinking names and the artwork scripts, in that order.
 */
#include "states/SettingsState.h"

#include "Game.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "interfaces/panels/SoundHudPanel.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/device/App.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"

namespace quakemor {

SettingsState::SettingsState() = default;
SettingsState::~SettingsState() = default;

void SettingsState::enterState(Game& game)
{
    openMenu();
    creditsBackground = platform::ArtCatalogue::Create("CreditsBackground");
    // The cast drops the fraction: a width of 321 gives 160, not 160.5.
    creditsBackground->x = static_cast<int>(Utils::WIDTH * 0.5);
    creditsBackground->y = static_cast<int>(Utils::HEIGHT * 0.5);
    container->addChild(creditsBackground);
    if (const auto names = creditsBackground->findByName("creditsNames")) {
        // The names start hidden to match PROGRESSION 0, the fading-in phase.
        names->alpha = 0.0;
    }

    soundHudPanel = std::make_shared<SoundHudPanel>();
    container->addChild(soundHudPanel);

    readyToGetOut = false;
    leaving_ = false;
    PROGRESSION = 0;
    counter_1 = 0;
    counter_2 = 0;

    // Both buttons share this handler, and getBack tells them apart by the name of currentTarget.
    const auto handler = [this](platform::MouseEvent& event) { getBack(event); };
    buttons.listen(*creditsBackground, "backButton", handler);
    buttons.listen(*creditsBackground, "restoreButton", handler);
    keyListener_ = Utils::rootStage->addKeyListener([this](platform::KeyEvent& event) { onKeyDownSettings(event); });

    if (const auto version = std::dynamic_pointer_cast<platform::TextField>(creditsBackground->findByName("versionText"))) {
        version->text = Utils::ANDROID_VERSION_STRING;
    }
    scripts_.update(*creditsBackground);
    game.enterSettingsState();
}

void SettingsState::updateState(Game& game)
{
    updateMenu();
    blinkNames();
    scripts_.update(*creditsBackground);
    game.updateSettingsState();
}

// Fades the names in and out with a rest between. From entry, frame 90 is the first past the wait,
// and the steps fall on frames 92, 95, 98 and 101, taking alpha to 0.3, 0.6, 0.9 and then 1.0,
// clamped from 1.2. Both counters then restart, so the fade out begins after another full rest.
void SettingsState::blinkNames()
{
    ++counter_1;
    if (counter_1 < NAMES_WAIT_FRAMES) {
        return;
    }
    // The value before the increment is tested, so 0 and 1 return and 2 makes the step.
    const int tested = counter_2++;
    if (tested < NAMES_STEP_FRAMES) {
        return;
    }
    counter_2 = 0;
    const auto names = creditsBackground->findByName("creditsNames");
    if (!names) {
        return;
    }
    if (PROGRESSION == 0) {
        names->alpha += NAMES_ALPHA_STEP;
        if (names->alpha >= 1.0) {
            names->alpha = 1.0;
            PROGRESSION = 1;
            counter_1 = 0;
            counter_2 = 0;
        }
    } else {
        names->alpha -= NAMES_ALPHA_STEP;
        if (names->alpha <= 0.0) {
            names->alpha = 0.0;
            PROGRESSION = 0;
            counter_1 = 0;
            counter_2 = 0;
        }
    }
}

void SettingsState::exitState(Game& game)
{
    Utils::rootStage->removeKeyListener(keyListener_);
    soundHudPanel->destroy();
    // Detaches the button listeners while creditsBackground still keeps the artwork alive, since
    // the listener record holds buttons only weakly.
    closeMenu();
    soundHudPanel.reset();
    creditsBackground.reset();
    game.exitSettingsState();
}

void SettingsState::getBack(platform::MouseEvent& event)
{
    if (event.currentTarget == nullptr) {
        return;
    }
    if (event.currentTarget->name == "restoreButton") {
        // Quits at once, also while the screen is leaving.
        SoundSystem::PlaySound("select");
        platform::App::Quit();
        return;
    }
    if (event.currentTarget->name != "backButton" || leaving_) {
        return;
    }
    leaving_ = true;
    buttons.stop(event.currentTarget);
    readyToGetOut = true;
    SoundSystem::PlaySound("back");
}

void SettingsState::onKeyDownSettings(platform::KeyEvent& event)
{
    if (event.key != platform::Key::Back) {
        return;
    }
    // The key is consumed before leaving_ is tested, so repeated presses are swallowed too.
    event.preventDefault();
    event.stopPropagation();
    if (leaving_) {
        return;
    }
    leaving_ = true;
    readyToGetOut = true;
    SoundSystem::PlaySound("back");
}

} // namespace quakemor
