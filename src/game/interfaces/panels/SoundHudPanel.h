#pragma once

#include "platform/display/Clip.h"
#include "platform/display/DisplayContainer.h"

namespace quakemor {

class Level;

// The game's one sound switch: music and effects on or off together, stored at once.
// Built without a level on the settings screen; the pause panel builds it with its level.
class SoundHudPanel : public platform::DisplayContainer {
public:
    static constexpr double IPHONE_X_MARGIN_X = 24.0;
    static constexpr double IPHONE_X_MARGIN_Y = 4.0;

    explicit SoundHudPanel(Level* level = nullptr);
    ~SoundHudPanel() override;

    void destroy();

    platform::ClipPtr hudSprite; ///< SoundSplashHudSprite, buttons soundOnButton and soundOffButton
    Level* level = nullptr;      ///< not owned; none outside a level

private:
    void soundHandler(const platform::DisplayObject& button);

    platform::DisplayObjectPtr soundOnButton_;
    platform::DisplayObjectPtr soundOffButton_;
    int onListener_ = 0;
    int offListener_ = 0;
};

} // namespace quakemor
