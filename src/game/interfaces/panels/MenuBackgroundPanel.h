#pragma once

#include "platform/display/Clip.h"
#include "platform/display/DisplayContainer.h"

namespace quakemor {

class ArtworkScripts;

// The animated backdrop of the menu screens: the picture and the monster's figure sway by
// up to 4 units, steered by a chaser that follows a point wandering at random, while the
// lens flare flickers and pulses. The screen puts the panel at the middle of its logical screen.
class MenuBackgroundPanel : public platform::DisplayContainer {
public:
    static constexpr double SWAY = 4.0;
    static constexpr int FOLLOW_POINT_FRAMES = 120; ///< a new point once the counter was above this
    static constexpr double CLOSE_ENOUGH = 16.0;

    MenuBackgroundPanel();
    ~MenuBackgroundPanel() override;

    void update();
    void destroy();

    platform::ClipPtr background; ///< AnimatedMenuBackground, children gfxHandle, lensFlare, kaiju

    // The motion state.
    double fx = 0.0, fy = 0.0; ///< follow point
    double px = 0.0, py = 0.0; ///< chaser, not drawn
    double vx = 0.0, vy = 0.0;
    double a = 0.0;
    double b = 0.0;
    int changeCounter = 0;
    bool changeFlag = false;

private:
    void newFollowPoint();
    void place();

    std::unique_ptr<ArtworkScripts> scripts_;
};

} // namespace quakemor
