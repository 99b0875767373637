#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game_utils/StateMachineNew.h"
#include "platform/display/Clip.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Events.h"
#include "states/IState.h"
#include "states/MenuButtons.h"

namespace quakemor {

class GameTitlePanel;
class MenuBackgroundPanel;

// The title screen: the title over the animated backdrop, a tap-to-play prompt, the settings,
// achievements and sign-in buttons, and a quit panel on the back key. Its menu runs on a
// string-keyed state machine whose quit state has no way out, so it asks to leave once.
class SplashState final : public IState {
public:
    static constexpr int CHOICE_PLAY = 0;
    static constexpr int CHOICE_SETTINGS = 2;
    static constexpr int PLAY_DELAY_FRAMES = 30; ///< from the play tap to the request to leave
    static constexpr double TAP_MARGIN = 0.1;    ///< share of the screen width on each side that does not play

    static inline const std::string IS_NORMAL_STATE = "IS_NORMAL_STATE";
    static inline const std::string IS_SETTINGS_STATE = "IS_SETTINGS_STATE";
    static inline const std::string IS_EXIT_PANEL_STATE = "IS_EXIT_PANEL_STATE";
    static inline const std::string IS_PLAY_STATE = "IS_PLAY_STATE";
    static inline const std::string IS_QUIT_STATE = "IS_QUIT_STATE";
    static inline const std::string SETTINGS_ACTION = "SETTINGS_ACTION";
    static inline const std::string BACK_BUTTON_ACTION = "BACK_BUTTON_ACTION";
    static inline const std::string END_ACTION = "END_ACTION";
    static inline const std::string TOUCH_ACTION = "TOUCH_ACTION";
    static inline const std::string QUIT_ACTION = "QUIT_ACTION";

    SplashState();
    ~SplashState() override;

    void enterState(Game& game) override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
    const char* className() const override { return "SplashState"; }

    // The achievements button's look and whether it acts.
    void setGoogleSignedIn(bool signedIn);
    bool leaderboardsEnabled() const { return leaderboardsEnabled_; }

    bool GET_OUT_FLAG = false;
    int choice = CHOICE_PLAY;

    platform::DisplayContainerPtr container;
    std::shared_ptr<MenuBackgroundPanel> splashBackground;
    std::shared_ptr<GameTitlePanel> splashTitle;
    platform::ClipPtr tapToPlay;
    platform::ClipPtr splashHud;
    platform::ClipPtr gameCenterHudSprite;
    platform::ClipPtr quitPanel;
    int additional_x_margin = 0;
    int additional_y_margin = 0;
    int counter_2 = 0;
    int music_counter = 0;
    bool justOnce = false;
    std::unique_ptr<StateMachineNew> stateMachine;

private:
    void initPanels();
    void initStateMachine();
    void listen(const platform::DisplayContainer& artwork, std::string_view name,
                void (SplashState::*handler)(platform::MouseEvent&));

    // Entry callbacks of the menu's states.
    void normalState();
    void settingsState();
    void exitPanelState();
    void playState();
    void quitState();

    void onClick(platform::MouseEvent& event);
    void hudHandler(platform::MouseEvent& event);
    void quitPanelHandler(platform::MouseEvent& event);
    void onKeyDown(platform::KeyEvent& event);
    void keyDownListener(platform::KeyEvent& event);
    void signInSuccessHandler();
    void signInFailedHandler();
    void startPlay();

    MenuButtons buttons_;
    int stageClickListener_ = 0;
    int backKeyListener_ = 0;
    int spaceKeyListener_ = 0;
    int signInSuccessListener_ = 0;
    int signInFailedListener_ = 0;
    bool leaderboardsEnabled_ = false;
};

} // namespace quakemor
