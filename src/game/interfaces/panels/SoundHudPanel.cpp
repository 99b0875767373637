/*
 * Makes two buttons work as one switch for music and effects. The constructor shows the button
 * that matches the current state, and a click on it swaps the two, sets both flags in Utils and
 * saves them. One handler serves both buttons and tells them apart by name. The listeners hold a
 * pointer to this panel, so destroy removes them, and the destructor runs destroy as well.
 */
#include "interfaces/panels/SoundHudPanel.h"

#include "SoundSystem.h"
#include "Utils.h"
#include "game_utils/SaveManager.h"
#include "platform/art/ArtCatalogue.h"

namespace quakemor {

SoundHudPanel::SoundHudPanel(Level* owner) : level(owner)
{
    hudSprite = platform::ArtCatalogue::Create("SoundSplashHudSprite");
    if (Utils::IS_IPHONE_X) {
        hudSprite->x = IPHONE_X_MARGIN_X;
        hudSprite->y = IPHONE_X_MARGIN_Y;
    }
    addChild(hudSprite);
    soundOnButton_ = hudSprite->findByName("soundOnButton");
    soundOffButton_ = hudSprite->findByName("soundOffButton");
    const auto handler = [this](platform::MouseEvent& event) {
        if (event.currentTarget != nullptr) {
            soundHandler(*event.currentTarget);
        }
    };
    if (soundOnButton_) {
        // MusicOn alone decides which button shows; soundHandler gives SoundOn the same value on
        // each switch.
        soundOnButton_->visible = Utils::MusicOn;
        onListener_ = soundOnButton_->addEventListener(platform::MouseEventType::Click, handler);
    }
    if (soundOffButton_) {
        soundOffButton_->visible = !Utils::MusicOn;
        offListener_ = soundOffButton_->addEventListener(platform::MouseEventType::Click, handler);
    }
}

SoundHudPanel::~SoundHudPanel() { destroy(); }

void SoundHudPanel::soundHandler(const platform::DisplayObject& button)
{
    if (button.name == "soundOnButton") {
        if (soundOnButton_) soundOnButton_->visible = false;
        if (soundOffButton_) soundOffButton_->visible = true;
        Utils::MusicOn = false;
        Utils::SoundOn = false;
        SoundSystem::StopMusic(true);
        // Silent: sound is already off.
        SoundSystem::PlaySound("select");
    } else if (button.name == "soundOffButton") {
        if (soundOnButton_) soundOnButton_->visible = true;
        if (soundOffButton_) soundOffButton_->visible = false;
        // The flags go up before the calls below, so the sound system already finds sound switched
        // on when asked to play.
        Utils::MusicOn = true;
        Utils::SoundOn = true;
        // In a level the track comes back with the pause panel's continue.
        if (level == nullptr) {
            SoundSystem::PlayMusic("menu");
        }
        SoundSystem::PlaySound("select");
    } else {
        // A button of another name changes nothing, so nothing is saved for it.
        return;
    }
    // Both branches end here. The new values must be in LocalData before Save runs.
    SaveManager::LocalData["MusicOn"] = Utils::MusicOn;
    SaveManager::LocalData["SoundOn"] = Utils::SoundOn;
    SaveManager::Save();
}

void SoundHudPanel::destroy()
{
    // Each pointer also serves as the guard: it is reset after its cleanup, so a second run, such
    // as the destructor's after an explicit destroy, skips it.
    if (soundOnButton_) {
        soundOnButton_->removeEventListener(onListener_);
        soundOnButton_.reset();
    }
    if (soundOffButton_) {
        soundOffButton_->removeEventListener(offListener_);
        soundOffButton_.reset();
    }
    if (hudSprite) {
        removeChild(hudSprite.get());
        hudSprite.reset();
    }
}

} // namespace quakemor
