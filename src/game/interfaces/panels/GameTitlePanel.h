#pragma once

#include "platform/display/Clip.h"
#include "platform/display/DisplayContainer.h"

namespace quakemor {

// The game's title on the title screen, with the bounce it makes when play is tapped.
class GameTitlePanel : public platform::DisplayContainer {
public:
    static constexpr double BOUNCE_HEIGHT = 32.0;
    static constexpr double BOUNCE_SECONDS = 0.5;
    static constexpr int PROGRESSION_IDLE = 0;
    static constexpr int PROGRESSION_BOUNCING = 3;

    GameTitlePanel();

    void playAnimation();
    void update();
    void destroy();

    platform::ClipPtr titleSprite; ///< SplashTitle, with its child gfxHandle

    // The bounce's tween.
    int progression = PROGRESSION_IDLE;
    double t = 0.0;
    double duration = BOUNCE_SECONDS;
    double startValue = 0.0;
    double change = BOUNCE_HEIGHT;
};

} // namespace quakemor
