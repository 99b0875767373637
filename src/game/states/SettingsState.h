#pragma once

#include <memory>

#include "interfaces/panels/ArtworkScripts.h"
#include "platform/display/Clip.h"
#include "platform/display/Events.h"
#include "states/MenuScreen.h"

namespace quakemor {

class SoundHudPanel;

// Settings and credits: the credits artwork with the version and the blinking names, the
// sound switch, a back button (and the back key) to the title, and a button that quits.
class SettingsState final : public MenuScreen {
public:
    static constexpr int NAMES_WAIT_FRAMES = 90; ///< frames the names rest before each change
    static constexpr int NAMES_STEP_FRAMES = 2;  ///< steps of the blink come every third frame
    static constexpr double NAMES_ALPHA_STEP = 0.3;

    SettingsState();
    ~SettingsState() override;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
    const char* className() const override { return "SettingsState"; }

    bool readyToGetOut = false;

    platform::ClipPtr creditsBackground; ///< children creditsNames, versionText, backButton, restoreButton
    std::shared_ptr<SoundHudPanel> soundHudPanel;
    int PROGRESSION = 0;
    int counter_1 = 0;
    int counter_2 = 0;

private:
    void getBack(platform::MouseEvent& event);
    void onKeyDownSettings(platform::KeyEvent& event);
    void blinkNames();

    ArtworkScripts scripts_;
    int keyListener_ = 0;
    bool leaving_ = false;
};

} // namespace quakemor
