#pragma once

#include "platform/display/Clip.h"
#include "platform/display/DisplayContainer.h"
#include "states/IState.h"

namespace quakemor {

// The studio's logo fading in over white while the jingle plays. A tap or the back key
// leaves once the screen has shown for 15 frames; the screen machine leaves by itself on
// the 90th frame. Drawn in device pixels.
class LogoState final : public IState {
public:
    static constexpr int TOUCH_GATE_FRAMES = 15; ///< presses before this many frames are ignored
    static constexpr int TIME_OUT_FRAMES = 90;   ///< from then on the screen machine is leaving
    static constexpr double ALPHA_STEP = 0.3;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
    const char* className() const override { return "LogoState"; }

    // Device pixels per logo unit for a screen: the whole part of the room left, never 0.
    static double LogoScale(int screenWidth, int screenHeight);

    bool GET_OUT_FLAG = false;

    platform::DisplayContainerPtr container;
    platform::ClipPtr whiteBackground;
    platform::ClipPtr logoShadow;
    platform::ClipPtr logoImage;
    double scale = 1.0;
    int counter = -5;
    int counter2 = 0;
    int soundCounter = 0;
    int touch_counter = 0;
    bool ALREADY_OUT = false;

private:
    void onClick();
    void onKeyDown(platform::KeyEvent& event);
    // The one gate for taps and the back key.
    void pressed();

    int clickListener_ = 0;
    int keyListener_ = 0;
};

} // namespace quakemor
