#pragma once

#include <memory>

#include "platform/display/Clip.h"
#include "platform/display/Events.h"
#include "states/MenuScreen.h"

namespace quakemor {

// The level picker, opened from the pause panel: one level at a time, previous and next
// arrows, and play for unlocked levels. Play or the back key asks for the level screen
// once: play for the level shown, back for the level the picker was opened from.
class LevelSelectionState final : public MenuScreen {
public:
    LevelSelectionState();
    ~LevelSelectionState() override;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
    const char* className() const override { return "LevelSelectionState"; }

    bool sxEnabled() const { return sxEnabled_; }
    bool dxEnabled() const { return dxEnabled_; }
    bool playEnabled() const { return playEnabled_; }

    bool choiceMade = false;

    platform::ClipPtr levelSelectionBackground; ///< children levelCounter, sxButton, dxButton, playButton, allSnacksCollected
    int currentLevel = 1;
    int back_up_level = 1;

private:
    void selectLevel(platform::MouseEvent& event);
    void onKeyDown(platform::KeyEvent& event);
    void enableDisableButtons();
    void showCounter();
    bool shownLevelUnlocked() const;

    int keyListener_ = 0;
    bool sxEnabled_ = true;
    bool dxEnabled_ = true;
    bool playEnabled_ = true;
    bool choiceTaken_ = false;
};

} // namespace quakemor
