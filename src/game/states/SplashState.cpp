/*
 * Runs the title menu by turning taps, keys and button clicks into actions on a state machine. The
 * machine's entry callbacks show or hide the quit panel, start the play animation, or set choice
 * and GET_OUT_FLAG for the way out. Settings and play both pass through their own state first, and
 * updateState then moves them on to the quit state, at once for settings and after a delay for
 * play. Sign-in results arrive separately through service listeners, which update the saved flag
 * and the leaderboards button together.
 */
#include "states/SplashState.h"

#include <array>
#include <string_view>

#include "Game.h"
#include "SoundSystem.h"
#include "Utils.h"
#include "game_utils/SaveManager.h"
#include "interfaces/panels/GameTitlePanel.h"
#include "interfaces/panels/MenuBackgroundPanel.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Trace.h"
#include "platform/device/App.h"
#include "platform/display/Stage.h"
#include "platform/services/GameServices.h"

namespace quakemor {

namespace {
constexpr int PROMPT_PRESSED_FRAME = 75;
constexpr int MENU_MUSIC_FRAME = 2;

// Every button of the screen, the quit panel's included: a tap on one never plays.
constexpr std::array<std::string_view, 5> BUTTON_NAMES{
    "settingsButton", "leaderboardsButton", "gameCenterButton", "yesButton", "noButton"};

// Climbs from the clicked object through its parents, so a tap on a picture or label inside a
// button counts as a tap on that button. Null, or a chain without a listed name, gives false.
bool isButton(const platform::DisplayObject* object)
{
    for (; object != nullptr; object = object->parent()) {
        for (const std::string_view name : BUTTON_NAMES) {
            if (object->name == name) {
                return true;
            }
        }
    }
    return false;
}
} // namespace

SplashState::SplashState() = default;
SplashState::~SplashState() = default;

void SplashState::enterState(Game& game)
{
    GET_OUT_FLAG = false;
    choice = CHOICE_PLAY;
    // The panels must exist before the state machine starts, because normalState uses quitPanel,
    // and before the listeners below look up buttons in them.
    initPanels();
    Utils::ResetGameplay();
    counter_2 = 0;
    music_counter = 0;
    justOnce = false;
    initStateMachine();

    platform::GameService& service = platform::GameServices::Get();
    // The callbacks registered from here on capture this, so exitState has to remove each of them
    // before the screen goes away.
    signInSuccessListener_ = service.addListener(platform::GameServiceEvent::SignInSucceeded,
                                                 [this] { signInSuccessHandler(); });
    signInFailedListener_ = service.addListener(platform::GameServiceEvent::SignInFailed,
                                                [this] { signInFailedHandler(); });
    stageClickListener_ = Utils::rootStage->addEventListener(platform::MouseEventType::Click,
                                                             [this](platform::MouseEvent& event) { onClick(event); });
    listen(*splashHud, "settingsButton", &SplashState::hudHandler);
    listen(*splashHud, "leaderboardsButton", &SplashState::hudHandler);
    listen(*gameCenterHudSprite, "gameCenterButton", &SplashState::hudHandler);
    backKeyListener_ = Utils::rootStage->addKeyListener([this](platform::KeyEvent& event) { onKeyDown(event); });
    if (Utils::IS_ON_WINDOWS) {
        spaceKeyListener_ =
            Utils::rootStage->addKeyListener([this](platform::KeyEvent& event) { keyDownListener(event); });
    }
    // Starts the leaderboards button from the saved flag, without waiting for a result from the
    // service.
    setGoogleSignedIn(Utils::Slot.gameVariables[GameSlot::VARIABLE_GOOGLE_SIGN_IN] == 1);
    game.enterSplashState();
}

void SplashState::initPanels()
{
    additional_x_margin = Utils::IS_IPHONE_X ? 24 : 0;
    additional_y_margin = Utils::IS_IPHONE_X ? 4 : 0;

    container = std::make_shared<platform::DisplayContainer>();
    container->scaleX = container->scaleY = Utils::GFX_SCALE;
    Utils::rootMovie->addChild(container);

    splashBackground = std::make_shared<MenuBackgroundPanel>();
    splashBackground->x = static_cast<int>(Utils::WIDTH * 0.5);
    splashBackground->y = static_cast<int>(Utils::HEIGHT * 0.5);
    container->addChild(splashBackground);

    splashTitle = std::make_shared<GameTitlePanel>();
    splashTitle->x = static_cast<int>(Utils::WIDTH * 0.5);
    // The margin is added after the fraction is cut: with a height of 325 and a margin of 4, y is
    // 32 + 4 = 36.
    splashTitle->y = static_cast<int>(Utils::HEIGHT * 0.1) + additional_y_margin;
    container->addChild(splashTitle);

    tapToPlay = platform::ArtCatalogue::Create("TapToPlay");
    tapToPlay->x = splashTitle->x;
    tapToPlay->y = static_cast<int>(Utils::HEIGHT * 0.75);
    container->addChild(tapToPlay);

    splashHud = platform::ArtCatalogue::Create("SplashHudSprite");
    // Aligns the artwork's right edge with the screen's, less the margin. A width of 480, artwork
    // 60 wide and a margin of 24 give x = 396.
    splashHud->x = static_cast<int>(Utils::WIDTH - (splashHud->width() + additional_x_margin));
    splashHud->y = additional_y_margin;
    container->addChild(splashHud);

    gameCenterHudSprite = platform::ArtCatalogue::Create("GameCenterHudSprite");
    gameCenterHudSprite->x = 5;
    gameCenterHudSprite->y = splashHud->y;
    container->addChild(gameCenterHudSprite);

    quitPanel = platform::ArtCatalogue::Create("QuitBackground");
    quitPanel->gotoAndStop(1);
    quitPanel->x = static_cast<int>(Utils::WIDTH * 0.5);
    quitPanel->y = static_cast<int>(Utils::HEIGHT * 0.5);
    quitPanel->visible = false;
    // Added last so that the panel is drawn over the rest of the screen.
    container->addChild(quitPanel);
    listen(*quitPanel, "yesButton", &SplashState::quitPanelHandler);
    listen(*quitPanel, "noButton", &SplashState::quitPanelHandler);
}

// Wires the menu's transitions. The normal state leads to settings, the exit panel or play; the
// exit panel only leads back to normal; settings and play only lead to quit. A new action needs a
// rule here as well as a callback for any new state.
void SplashState::initStateMachine()
{
    stateMachine = std::make_unique<StateMachineNew>();
    stateMachine->setRule(IS_NORMAL_STATE, SETTINGS_ACTION, IS_SETTINGS_STATE);
    stateMachine->setRule(IS_NORMAL_STATE, BACK_BUTTON_ACTION, IS_EXIT_PANEL_STATE);
    stateMachine->setRule(IS_EXIT_PANEL_STATE, END_ACTION, IS_NORMAL_STATE);
    stateMachine->setRule(IS_NORMAL_STATE, TOUCH_ACTION, IS_PLAY_STATE);
    stateMachine->setRule(IS_PLAY_STATE, QUIT_ACTION, IS_QUIT_STATE);
    stateMachine->setRule(IS_SETTINGS_STATE, QUIT_ACTION, IS_QUIT_STATE);
    stateMachine->setFunctionToState(IS_NORMAL_STATE, [this] { normalState(); });
    stateMachine->setFunctionToState(IS_SETTINGS_STATE, [this] { settingsState(); });
    stateMachine->setFunctionToState(IS_EXIT_PANEL_STATE, [this] { exitPanelState(); });
    stateMachine->setFunctionToState(IS_PLAY_STATE, [this] { playState(); });
    stateMachine->setFunctionToState(IS_QUIT_STATE, [this] { quitState(); });
    // Comes after the callbacks are set, so the starting state already has its own.
    stateMachine->setState(IS_NORMAL_STATE);
}

// Binds a member function to a named button. A missing button is only traced, and the screen
// carries on without it.
void SplashState::listen(const platform::DisplayContainer& artwork, std::string_view name,
                         void (SplashState::*handler)(platform::MouseEvent&))
{
    if (!buttons_.listen(artwork, name, [this, handler](platform::MouseEvent& event) { (this->*handler)(event); })) {
        platform::Trace("SplashState: a button is missing from the artwork");
    }
}

void SplashState::updateState(Game& game)
{
    ++music_counter;
    // Starts the music on the second update rather than on entry; justOnce guards against a second
    // start.
    if (music_counter == MENU_MUSIC_FRAME && !justOnce) {
        justOnce = true;
        SoundSystem::PlayMusic("menu");
    }
    splashTitle->update();
    splashBackground->update();
    if (stateMachine->currentState == IS_SETTINGS_STATE) {
        // The settings choice was already stored on entering that state, so this only raises the
        // request to leave, on the first update after the click.
        stateMachine->performAction(QUIT_ACTION);
    } else if (stateMachine->currentState == IS_PLAY_STATE) {
        ++counter_2;
        // playState zeroes the counter, so the request comes on the 30th update after the tap. The
        // machine then leaves the play state and counting stops.
        if (counter_2 == PLAY_DELAY_FRAMES) {
            choice = CHOICE_PLAY;
            stateMachine->performAction(QUIT_ACTION);
        }
    }
    game.updateSplashState();
}

void SplashState::exitState(Game& game)
{
    platform::GameService& service = platform::GameServices::Get();
    service.removeListener(signInSuccessListener_);
    service.removeListener(signInFailedListener_);
    Utils::rootStage->removeEventListener(stageClickListener_);
    Utils::rootStage->removeKeyListener(backKeyListener_);
    // Zero means the space key was never registered, as happens when not on Windows.
    if (spaceKeyListener_ != 0) {
        Utils::rootStage->removeKeyListener(spaceKeyListener_);
    }
    // The buttons, the quit panel's included, are detached before the container is emptied and the
    // clips are released.
    buttons_.stopAll();
    stateMachine->destroy();
    stateMachine.reset();
    splashTitle->destroy();
    splashBackground->destroy();
    container->removeAllChildren();
    container->removeFromParent();
    container.reset();
    splashTitle.reset();
    splashBackground.reset();
    tapToPlay.reset();
    splashHud.reset();
    gameCenterHudSprite.reset();
    quitPanel.reset();
    game.exitSplashState();
}

// Keeps the button's look and the flag tested by hudHandler in step. The flag is stored even when
// the artwork does not exist, and ShowEnabled accepts a missing button.
void SplashState::setGoogleSignedIn(bool signedIn)
{
    leaderboardsEnabled_ = signedIn;
    if (splashHud) {
        MenuButtons::ShowEnabled(splashHud->findByName("leaderboardsButton").get(), signedIn);
    }
}

// Runs on the first entry and again when the quit panel is dismissed, so hiding the panel needs no
// other code.
void SplashState::normalState() { quitPanel->visible = false; }

void SplashState::settingsState() { choice = CHOICE_SETTINGS; }

void SplashState::exitPanelState()
{
    SoundSystem::PlaySound("select");
    quitPanel->visible = true;
}

// Entered once per visit, since no rule leads back here. Resetting counter_2 makes the delay start
// at the tap.
void SplashState::playState()
{
    splashTitle->playAnimation();
    tapToPlay->gotoAndPlay(PROMPT_PRESSED_FRAME);
    counter_2 = 0;
}

void SplashState::quitState() { GET_OUT_FLAG = true; }

// Callers must check for the normal state first: the music stops and the start sound plays whether
// or not the action has a rule.
void SplashState::startPlay()
{
    stateMachine->performAction(TOUCH_ACTION);
    SoundSystem::StopMusic(true);
    SoundSystem::PlaySound("game_start");
}

void SplashState::onClick(platform::MouseEvent& event)
{
    // The stage listener can also receive clicks aimed at buttons, so those are filtered out
    // before the tap can start play.
    if (isButton(event.target)) {
        return;
    }
    // Compares in screen pixels, not logical units. On a screen 1000 wide, x = 50 and x = 950 are
    // ignored, while x = 500 plays.
    if (event.stageX < Utils::SCREEN_WIDTH * TAP_MARGIN || event.stageX > Utils::SCREEN_WIDTH * (1.0 - TAP_MARGIN)) {
        return;
    }
    if (stateMachine->currentState != IS_NORMAL_STATE) {
        return;
    }
    startPlay();
}

void SplashState::hudHandler(platform::MouseEvent& event)
{
    // Blocks these buttons while the quit panel is up or the screen is already leaving.
    if (stateMachine->currentState != IS_NORMAL_STATE || event.currentTarget == nullptr) {
        return;
    }
    const std::string& name = event.currentTarget->name;
    if (name == "settingsButton") {
        SoundSystem::PlaySound("confirm");
        stateMachine->performAction(SETTINGS_ACTION);
    } else if (name == "leaderboardsButton") {
        // Greyed out: not even a sound.
        if (!leaderboardsEnabled_) {
            return;
        }
        SoundSystem::PlaySound("select");
        platform::GameServices::Get().showAchievements();
    } else if (name == "gameCenterButton") {
        SoundSystem::PlaySound("select");
        platform::GameService& service = platform::GameServices::Get();
        if (!service.isSignedIn()) {
            // The outcome comes back through signInSuccessHandler or signInFailedHandler, so
            // nothing is saved here.
            service.signIn();
        } else {
            service.signOut();
            // No result comes back from a sign-out: forget the sign-in here.
            Utils::Slot.gameVariables[GameSlot::VARIABLE_GOOGLE_SIGN_IN] = 0;
            SaveManager::SaveGameVariables();
            setGoogleSignedIn(false);
        }
    }
}

// Answers the quit panel. Yes quits the application directly without touching the state machine;
// no returns to the normal state, whose callback hides the panel.
void SplashState::quitPanelHandler(platform::MouseEvent& event)
{
    if (event.currentTarget == nullptr) {
        return;
    }
    const std::string& name = event.currentTarget->name;
    if (name == "yesButton") {
        SoundSystem::PlaySound("select");
        platform::App::Quit();
    } else if (name == "noButton") {
        SoundSystem::PlaySound("back");
        stateMachine->performAction(END_ACTION);
    }
}

void SplashState::onKeyDown(platform::KeyEvent& event)
{
    if (event.key != platform::Key::Back) {
        return;
    }
    event.preventDefault();
    event.stopPropagation();
    // The back key toggles the panel: a first press opens it and a second closes it with the same
    // action as the no button. The opening sound comes from exitPanelState, so the other branch
    // plays none.
    if (stateMachine->currentState == IS_EXIT_PANEL_STATE) {
        stateMachine->performAction(END_ACTION);
        SoundSystem::PlaySound("back");
    } else {
        // Only the normal state has a rule for it.
        stateMachine->performAction(BACK_BUTTON_ACTION);
    }
}

void SplashState::keyDownListener(platform::KeyEvent& event)
{
    // Space has no position, so it skips the button and margin tests of onClick but keeps the
    // normal-state check that startPlay relies on.
    if (event.key != platform::Key::Space || stateMachine->currentState != IS_NORMAL_STATE) {
        return;
    }
    startPlay();
}

// Stores the result before refreshing the button, so the next visit to this screen starts with the
// button enabled.
void SplashState::signInSuccessHandler()
{
    platform::Trace("sign in success");
    Utils::Slot.gameVariables[GameSlot::VARIABLE_GOOGLE_SIGN_IN] = 1;
    SaveManager::SaveGameVariables();
    setGoogleSignedIn(true);
}

// Also clears a flag left from an earlier sign-in, which greys the button now and on later visits.
void SplashState::signInFailedHandler()
{
    platform::Trace("sign in fail");
    Utils::Slot.gameVariables[GameSlot::VARIABLE_GOOGLE_SIGN_IN] = 0;
    SaveManager::SaveGameVariables();
    setGoogleSignedIn(false);
}

} // namespace quakemor
