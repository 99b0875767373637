/*
 * Holds the title still on frame 1 until playAnimation lifts it by BOUNCE_HEIGHT and starts a
 * tween that lets it drop back. Each update advances the tween by a thirtieth of a second,
 * whatever time has really passed. After destroy there is no sprite, and both methods return at
 * once.
 */
#include "interfaces/panels/GameTitlePanel.h"

#include <algorithm>

#include "game_utils/Easings.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"

namespace quakemor {

namespace {
constexpr double FRAME_SECONDS = 1.0 / 30.0;

void showHandleFrame2(const platform::ClipPtr& title)
{
    if (const platform::ClipPtr handle = title->clip("gfxHandle")) {
        handle->gotoAndStop(2);
    }
}
} // namespace

GameTitlePanel::GameTitlePanel()
{
    titleSprite = platform::ArtCatalogue::Create("SplashTitle");
    titleSprite->gotoAndStop(1);
    addChild(titleSprite);
}

void GameTitlePanel::playAnimation()
{
    if (!titleSprite) {
        return;
    }
    titleSprite->gotoAndPlay(2);
    showHandleFrame2(titleSprite);
    // A title at y 100 jumps to 68, and a change of +32 brings it back to 100.
    titleSprite->y -= BOUNCE_HEIGHT;
    t = 0.0;
    duration = BOUNCE_SECONDS;
    startValue = titleSprite->y;
    change = BOUNCE_HEIGHT;
    progression = PROGRESSION_BOUNCING;
}

void GameTitlePanel::update()
{
    if (!titleSprite || progression != PROGRESSION_BOUNCING) {
        return;
    }
    // The cap holds t at the end after about 15 updates, so later calls just set the final
    // position again.
    t = std::min(t + FRAME_SECONDS, duration);
    showHandleFrame2(titleSprite);
    titleSprite->y = platform::truncateToInt(Easings::easeOutBounce(t, startValue, change, duration));
}

void GameTitlePanel::destroy()
{
    if (titleSprite) {
        removeChild(titleSprite.get());
        titleSprite.reset();
    }
}

} // namespace quakemor
