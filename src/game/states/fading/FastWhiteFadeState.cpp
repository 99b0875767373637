/*
 * Covers the screen with a white panel while game.fadingOut is set, then lets the panel's own
 * timeline uncover what lies below. Both passes share one fader clip: the entry with fadingOut set
 * creates it, the later entry with the flag clear reuses it and so depends on the first, and
 * exitState removes and releases it.
 */
#include "states/fading/FastWhiteFadeState.h"

#include "Game.h"
#include "Utils.h"
#include "platform/art/ArtCatalogue.h"

namespace quakemor {

namespace {
void raiseToTop(const platform::ClipPtr& fader)
{
    Utils::rootMovie->setChildIndex(fader.get(), Utils::rootMovie->numChildren() - 1);
}
} // namespace

void FastWhiteFadeState::enterState(Game& game)
{
    if (game.fadingOut) {
        fader = platform::ArtCatalogue::Create("WhiteStripesPanel");
        // The overlay takes no presses: the screens under it keep their own input rules.
        fader->mouseEnabled = false;
        fader->mouseChildren = false;
        fader->setWidth(Utils::SCREEN_WIDTH + 1);
        fader->setHeight(Utils::SCREEN_HEIGHT + 1);
        fader->x = 0;
        fader->y = 0;
        fader->alpha = 0.0;
        fader->gotoAndStop(1);
        Utils::rootMovie->addChild(fader);
        return;
    }
    raiseToTop(fader);
    fader->alpha = 1.0;
    fader->play();
}

void FastWhiteFadeState::updateState(Game& game)
{
    raiseToTop(fader);
    if (game.fadingOut) {
        // From 0.0, two steps of 0.5 reach 1.0 exactly, so the second update raises the flag.
        fader->alpha += 0.5;
        if (fader->alpha >= 1.0) {
            game.FADE_OUT_FLAG = true;
        }
        return;
    }
    if (fader->currentFrame() >= 16) {
        game.removeFader();
    }
}

void FastWhiteFadeState::exitState(Game&)
{
    if (fader) {
        fader->removeFromParent();
        fader.reset();
    }
}

} // namespace quakemor
