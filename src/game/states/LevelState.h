#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/display/Events.h"
#include "platform/display/TextField.h"
#include "states/IState.h"

namespace quakemor {

class Level;
class SoundHudPanel;

// The playing screen: it runs the level of CurrentLevel unless a pause or skin request
// stands, opens at most one overlay a frame (pause panel, skin panel, game over, level won),
// slides its panels, saves a won level with its win streak and skin reward, and tells Game
// where to go next through levelEnd and choice. Entering, leaving and the frame are in
// LevelState.cpp, the pause and skin panels in LevelStatePanels.cpp, game over and the win in
// LevelStateWin.cpp.
class LevelState final : public IState {
public:
    /// What the overlay test of a frame opens.
    enum class Overlay { None, Pause, Skin, GameOver, Won };

    static constexpr int STREAK_STEPS = 4;
    /// The streak bar at a win of each streak, and where it fills to.
    static constexpr std::array<double, STREAK_STEPS> BAR_START = {0, 24, 56, 90};
    static constexpr std::array<double, STREAK_STEPS> BAR_TARGET = {24, 56, 90, 118};
    static constexpr double BAR_GROWTH = 2.0;     ///< per frame of the fill
    static constexpr int HOLD_FRAMES = 30;        ///< after the bar has filled
    static constexpr int LAST_STEP_HOLD_FRAMES = 10;
    static constexpr int UNLOCK_WAIT_FRAMES = 60; ///< after a skin unlock
    static constexpr int SKINS = 6;
    static constexpr double COMPLETE_PANEL_DROP = 46.0; ///< screen pixels below centre

    /// How a panel slides: in by (rest - x) / inDivisor, at least inMinimum, a frame; out by
    /// (x - rest) / outDivisor, at least outMinimum.
    struct SlideRule {
        double inDivisor;
        double inMinimum;
        double outDivisor;
        double outMinimum;
    };
    static constexpr SlideRule PAUSE_SLIDE = {2, 5, 1, 128};
    static constexpr SlideRule SKIN_SLIDE = {4, 5, 2, 10};
    static constexpr SlideRule COMPLETE_SLIDE = {4, 5, 0, 0}; ///< never slides out

    static Overlay PickOverlay(bool pauseOn, bool kaijuOn, bool gameOver, bool won, bool frozen);
    static double SlideInStep(double x, double rest, const SlideRule& rule);
    static double SlideOutStep(double x, double rest, const SlideRule& rule);
    static int HoldFrames(int streak) { return streak == STREAK_STEPS - 1 ? LAST_STEP_HOLD_FRAMES : HOLD_FRAMES; }

    LevelState();
    ~LevelState() override;

    void enterState(Game& game) override;
    std::vector<std::string> classesShownLater() const override;
    void updateState(Game& game) override;
    void exitState(Game& game) override;
    const char* className() const override { return "LevelState"; }

    /// The running level; null before entry, after exit or when its layout could not be read.
    Level* level() const { return level_.get(); }
    /// Why the level could not be built; "" when it was.
    const std::string& error() const { return error_; }
    /// The panel on screen: "pause", "skin", "complete", or null.
    const char* panelShown() const;

    void onKeyDown(platform::KeyEvent& event);
    /// The words on screen when the level could not be built; null otherwise.
    const std::shared_ptr<platform::TextField>& errorText() const { return errorText_; }
    void pausePanelClickHandler(const std::string& button);
    void kaijuPanelClickHandler(const std::string& button);
    void timeToSave();
    int unlockSkin();
    bool areSkinsAvailable() const;

    bool levelEnd = false;
    int choice = -1;
    int levelNumber = 1; ///< the level this screen runs

    platform::ClipPtr pausePanel;
    std::shared_ptr<SoundHudPanel> soundHudPanel;
    platform::ClipPtr kaijuPanel;
    platform::ClipPtr levelCompletePanel;
    platform::ClipPtr whiteHudPanel;
    bool pausePanelEntering = false;
    bool pausePanelStaying = false;
    bool pausePanelExiting = false;
    bool kaijuPanelEntering = false;
    bool kaijuPanelStaying = false;
    bool kaijuPanelExiting = false;
    bool levelCompletePanelEntering = false;
    bool levelCompletePanelStaying = false;
    int exit_level_counter = -1;  ///< -1 while the streak bar fills
    int wait_longer_counter = -1; ///< frames since a skin unlock; -1 none
    double barWidth = 0.0;        ///< the streak bar's width in the panel's units

private:
    bool frozen() const;
    void setFrozen(bool frozen);
    void openOverlay();
    void openPausePanel();
    void openKaijuPanel();
    void gameOver();
    void levelWon();
    void advancePausePanel();
    void advanceKaijuPanel();
    void advanceLevelCompletePanel();
    void restLevelCompletePanel();
    void continueLevel();
    void showVeil();
    void attach(const platform::DisplayObjectPtr& panel);
    static void detach(const platform::DisplayObjectPtr& panel);
    void startSlideIn(platform::Clip& panel, double y);
    double restX(const platform::Clip& panel) const;
    /// One frame of a slide; true in the frame the panel comes to rest, or is gone off the right edge.
    bool slideIn(platform::Clip& panel, const SlideRule& rule) const;
    bool slideOut(platform::Clip& panel, const SlideRule& rule) const;
    void setBarWidth(double width);
    int streak() const;
    static bool skinUnlocked(int skin); ///< the save slot's entry; false outside it

    void showError();
    void leaveError();

    std::unique_ptr<Level> level_;
    std::string error_;
    std::shared_ptr<platform::TextField> errorText_;
    int errorTapListener_ = 0;
    bool frozenWithoutLevel_ = false; // a level whose layout failed still pauses
    int winStreak_ = 0;               // the streak when the level was won
    int keyListener_ = 0;
    std::vector<std::pair<platform::DisplayObjectPtr, int>> buttonListeners_;
};

} // namespace quakemor
