#pragma once

#include <array>

#include "platform/display/Clip.h"
#include "platform/display/DisplayContainer.h"

namespace quakemor {

class Level;

// The level's heads-up display: the points counter, the energy bar with its trailing hurt
// bar, the low-energy warning and the slot that spends the power-up stored by the punch
// machine of an earlier level.
class Hud {
public:
    static constexpr double IPHONE_X_MARGIN_X = 24.0;
    static constexpr double IPHONE_X_MARGIN_Y = 4.0;
    static constexpr double BAR_FULL_X = 2.0;   ///< a bar's mask x at full energy
    static constexpr double BAR_LENGTH = 77.0;  ///< from full to empty, in logical units
    static constexpr double BAR_GONE_X = -200.0; ///< the energy mask at no energy
    static constexpr int HURT_WAIT_FRAMES = 5;  ///< the hurt bar holds this long after a loss
    static constexpr double HURT_FALL = 0.5;    ///< then falls this much a frame
    static constexpr double LOW_ENERGY = 10.0;
    static constexpr int ICON_BLINK_FRAMES = 5;
    static constexpr int POINTS_PER_FRAME = 111;
    static constexpr int DIGITS = 8;

    explicit Hud(Level& level);
    ~Hud();
    Hud(const Hud&) = delete;
    Hud& operator=(const Hud&) = delete;

    /// One HUD frame, at the end of the level frame.
    void update();
    void destroy();
    void powerUpClick();
    // The HUD has no running animation.
    void stopAllSprites() {}
    void playAllSprites() {}

    /// Whether the slot's button takes presses now.
    bool powerUpButtonEnabled() const { return buttonEnabled_; }

    Level* level = nullptr;
    platform::DisplayContainerPtr hudContainer;
    platform::ClipPtr hudSprite;  ///< HudSprite
    platform::ClipPtr slotSymbol; ///< SlotSymbol
    std::array<platform::ClipPtr, DIGITS> digits; ///< digit8 (most significant) first
    double energyXPos = BAR_FULL_X;
    double hurtXPos = BAR_FULL_X;
    int goingDownDelay = 0;
    int iconCounter = 0;
    int additional_x_margin = 0;
    int additional_y_margin = 0;

    platform::ClipPtr energyBar;
    platform::DisplayObjectPtr energyBarMask;
    platform::ClipPtr hurtBar;
    platform::DisplayObjectPtr hurtBarMask;
    platform::ClipPtr icon;
    platform::DisplayObjectPtr powerUpButton;
    platform::ClipPtr power_up_icon;
    platform::ClipPtr powerUpAmount;
    platform::DisplayObjectPtr clickImage;

private:
    void setButtonEnabled(bool enabled);
    void showHint();
    void showSlot();
    void showPoints();

    bool buttonEnabled_ = false;
    int powerUpListener_ = 0;
};

} // namespace quakemor
