/*
 * Builds the overlay that holds the pause and kaiju buttons and turns presses on them into the
 * flags PauseOn and KaijuOn in Utils. The constructor leaves both buttons hidden and without
 * listeners; showPause reveals them and attaches the listeners, and even then a press counts only
 * while canPause is true. The destructor also runs deleteSoundHud, so that method has to bear
 * being called twice.
 */
#include "interfaces/SoundHud.h"

#include "Utils.h"
#include "platform/art/ArtCatalogue.h"

namespace quakemor {

SoundHud::SoundHud(Level* owner) : level(owner)
{
    if (Utils::IS_IPHONE_X) {
        additional_x_margin = static_cast<int>(IPHONE_X_MARGIN_X);
        additional_y_margin = static_cast<int>(IPHONE_X_MARGIN_Y);
    }
    hudContainer = std::make_shared<platform::DisplayContainer>();
    if (Utils::rootMovie) {
        Utils::rootMovie->addChild(hudContainer);
    }
    // The scale sits on the container, so the sprite's position below is worked out in unscaled
    // logical units.
    hudContainer->scaleX = hudContainer->scaleY = Utils::GFX_SCALE;

    hudSprite = platform::ArtCatalogue::Create("SoundHudSprite");
    // Its right edge on the right edge of the logical screen, at the top.
    hudSprite->x = Utils::WIDTH - (hudSprite->width() + additional_x_margin);
    hudSprite->y = additional_y_margin;
    hudContainer->addChild(hudSprite);

    pauseButton_ = hudSprite->findByName("pauseButton");
    kaijuButton_ = hudSprite->findByName("kaijuButton");
    if (pauseButton_) pauseButton_->visible = false;
    if (kaijuButton_) kaijuButton_->visible = false;
    canPause = false;

    Utils::PauseOn = false;
    Utils::KaijuOn = false;
}

SoundHud::~SoundHud() { deleteSoundHud(); }

void SoundHud::showPause()
{
    // Listeners from an earlier call go first; otherwise a second showPause would overwrite their
    // ids and leave each button answering twice.
    stopListening();
    if (pauseButton_) {
        pauseButton_->visible = true;
        pauseListener_ = pauseButton_->addEventListener(platform::MouseEventType::MouseDown,
                                                        [this](platform::MouseEvent&) { pauseClickHandler(); });
    }
    if (kaijuButton_) {
        kaijuButton_->visible = true;
        kaijuListener_ = kaijuButton_->addEventListener(platform::MouseEventType::MouseDown,
                                                        [this](platform::MouseEvent&) { kaijuClickHandler(); });
    }
}

void SoundHud::pauseClickHandler()
{
    if (canPause) {
        Utils::PauseOn = true;
    }
}

void SoundHud::kaijuClickHandler()
{
    if (canPause) {
        Utils::KaijuOn = true;
    }
}

void SoundHud::stopListening()
{
    // An id of 0 means no listener is attached. Zeroing both ids at the end turns a repeated call
    // into a no-op.
    if (pauseButton_ && pauseListener_ != 0) {
        pauseButton_->removeEventListener(pauseListener_);
    }
    if (kaijuButton_ && kaijuListener_ != 0) {
        kaijuButton_->removeEventListener(kaijuListener_);
    }
    pauseListener_ = 0;
    kaijuListener_ = 0;
}

void SoundHud::deleteSoundHud()
{
    // This must come before the resets, because stopListening reaches the buttons through these
    // pointers.
    stopListening();
    pauseButton_.reset();
    kaijuButton_.reset();
    if (hudContainer) {
        hudContainer->removeFromParent();
    }
}

} // namespace quakemor
