#pragma once

#include <memory>
#include <string>
#include <vector>

#include "states/IState.h"

namespace quakemor {

class GameEntryState;
class GameEndState;
class LevelSelectionState;
class LevelState;
class LogoState;
class SettingsState;
class SplashState;

// The top-level screen machine: the screen shown, the fade beside it, and the rules
// for leaving each screen behind exactly one fade.
class Game {
public:
    static constexpr int LOGO_FRAMES = 90; ///< the logo leaves by itself on its 90th update

    // Choices with which the level screen ends.
    static constexpr int CHOICE_TITLE = 1;
    static constexpr int CHOICE_RETRY = 2;
    static constexpr int CHOICE_NEXT_LEVEL = 4;
    static constexpr int CHOICE_ENDING = 5;
    static constexpr int CHOICE_LEVEL_PICKER = 6;

    Game();
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void update();
    // Called by the running fade at the end of its fade-in.
    void removeFader();

    // The music of a level's band.
    static std::string LevelTrack(int level);

    void enterGameEntryState();
    void updateGameEntryState();
    void exitGameEntryState();
    void enterLogoState();
    void updateLogoState();
    void exitLogoState();
    void enterSplashState();
    void updateSplashState();
    void exitSplashState();
    void enterSettingsState();
    void updateSettingsState();
    void exitSettingsState();
    void enterLevelSelectionState();
    void updateLevelSelectionState();
    void exitLevelSelectionState();
    void enterLevelState();
    void updateLevelState();
    void exitLevelState();
    void enterGameEndState();
    void updateGameEndState();
    void exitGameEndState();

    IState* currentState() const { return currentState_.get(); }
    IState* currentFadeState() const { return currentFadeState_.get(); }

    bool fadingOut = true;
    bool FADE_OUT_FLAG = false;
    bool justOnce = false;
    bool notNull = false;
    int counter = 0;

    // The screen of each kind while it is shown, for reading its public fields.
    GameEntryState* gameEntryState = nullptr;
    LogoState* logoState = nullptr;
    SplashState* splashState = nullptr;
    SettingsState* settingsState = nullptr;
    LevelSelectionState* levelSelectionState = nullptr;
    LevelState* levelState = nullptr;
    GameEndState* gameEndState = nullptr;

    // Opens level N at once in place of the entry screen (the executable's --start-level).
    void startLevel(int level);

private:
    friend struct GameTestAccess;
    enum class FadeKind { Blue, White };

    void changeState(std::unique_ptr<IState> screen);
    void setFadeOut(FadeKind kind);
    void setFadeIn();
    // Full cover seen: the flags go down so the next screen can leave in its turn.
    bool takeFullCover();

    void makeLogoScreen();
    void makeTitleScreen();
    void makeSettingsScreen();
    void makeLevelSelectionScreen();
    void makeEndingScreen();
    // The level screen for Utils::CurrentLevel.
    void makeLevelScreen();

    std::unique_ptr<IState> currentState_;
    std::shared_ptr<IState> currentFadeState_;
    std::shared_ptr<IState> fadeState_;
    // Screens and fades that ended during this update; dropped once it returns, since
    // their own updateState may still be on the stack.
    std::vector<std::unique_ptr<IState>> retiredScreens_;
    std::vector<std::shared_ptr<IState>> retiredFades_;
};

} // namespace quakemor
