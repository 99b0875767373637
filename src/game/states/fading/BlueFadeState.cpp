#include "states/fading/BlueFadeState.h"

#include "Game.h"
#include "Utils.h"
#include "platform/art/ArtCatalogue.h"

namespace quakemor {

void BlueFadeState::enterState(Game& game)
{
    if (game.fadingOut) {
        fader = platform::ArtCatalogue::Create("BluePanel");
        // The overlay takes no presses: the screens under it keep their own input rules.
        fader->mouseEnabled = false;
        fader->mouseChildren = false;
        Utils::rootMovie->addChild(fader);
        fader->x = 0;
        fader->y = 0;
        fader->setWidth(Utils::SCREEN_WIDTH + 2);
        fader->setHeight(Utils::SCREEN_HEIGHT + 2);
        fader->alpha = 0.0;
        return;
    }
    delayCounter = 0;
    Utils::rootMovie->setChildIndex(fader.get(), Utils::rootMovie->numChildren() - 1);
    fader->alpha = 1.0;
}

void BlueFadeState::updateState(Game& game)
{
    Utils::rootMovie->setChildIndex(fader.get(), Utils::rootMovie->numChildren() - 1);
    if (game.fadingOut) {
        fader->alpha += 0.16;
        if (fader->alpha >= 1.0) {
            fader->alpha = 1.0;
            game.FADE_OUT_FLAG = true;
        }
        return;
    }
    // A counter just reset stays 0 for this update, so the steps come every third update.
    if (delayCounter > 1) {
        delayCounter = 0;
        fader->alpha -= 0.3;
        if (fader->alpha <= 0.0) {
            fader->alpha = 0.0;
            game.removeFader();
        }
        return;
    }
    ++delayCounter;
}

void BlueFadeState::exitState(Game&)
{
    if (fader) {
        fader->removeFromParent();
        fader.reset();
    }
}

} // namespace quakemor
