#pragma once

#include "platform/display/Clip.h"
#include "platform/display/DisplayContainer.h"

namespace quakemor {

class Level;

// The pause and skin buttons in the top-right corner. A press only raises a request in Utils
// (PauseOn, KaijuOn), which the level screen serves in its next frame; building the buttons
// drops any request left over from an earlier screen.
class SoundHud {
public:
    static constexpr double IPHONE_X_MARGIN_X = 24.0;
    static constexpr double IPHONE_X_MARGIN_Y = 4.0;

    /// Builds the overlay with both buttons hidden and presses disabled.
    explicit SoundHud(Level* level = nullptr);
    ~SoundHud();
    SoundHud(const SoundHud&) = delete;
    SoundHud& operator=(const SoundHud&) = delete;

    /// Shows both buttons and starts listening to them.
    void showPause();
    void enablePause() { canPause = true; }
    void disablePause() { canPause = false; }
    /// Stops listening and takes the overlay off the display root.
    void deleteSoundHud();

    void pauseClickHandler();
    void kaijuClickHandler();

    platform::DisplayContainerPtr hudContainer;
    platform::ClipPtr hudSprite; ///< SoundHudSprite, buttons pauseButton and kaijuButton
    bool canPause = false;       ///< presses count only while true
    int additional_x_margin = 0;
    int additional_y_margin = 0;
    Level* level = nullptr; ///< not owned; nothing reads it

private:
    void stopListening();

    platform::DisplayObjectPtr pauseButton_;
    platform::DisplayObjectPtr kaijuButton_;
    int pauseListener_ = 0;
    int kaijuListener_ = 0;
};

} // namespace quakemor
