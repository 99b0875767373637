/*
 * Plays the title screen as a user would, with taps, key presses and button clicks, and checks the
 * menu state, the sounds, the fade and the screen that follows. A tap moves the menu state at
 * once, but leaving the screen takes ticks: one for settings, thirty after play. The sign-in tests
 * follow one value through the live slot, the store, the local game service and the look of the
 * achievements button, across restarts in which the store and the service live on. Tests that need
 * several cases rebuild the whole game for each.
 */
#include "interfaces/panels/GameTitlePanel.h"
#include "game/states/MenuFixture.h"

namespace quakemor {
namespace {

class SplashStateTest : public MenuFixture {
protected:
    // Fetches the screen anew at each call, because a restart or a change of screen replaces it; a
    // kept reference would dangle.
    SplashState& title() { return *game().splashState; }
    const std::string& menuState() { return title().stateMachine->currentState; }
    // Reads the first slot as saved, not the live Utils::Slot, so a change shows here only after a
    // save. With nothing saved the conversion to int throws.
    int storedSignIn() { return stored()["slot"][0]["gameVariables"][GameSlot::VARIABLE_GOOGLE_SIGN_IN].get<int>(); }
};

TEST_F(SplashStateTest, TapsOutsideTheOuterTenthsAndOffTheButtonsPlay)
{
    // A tenth of 800 pixels is 80, and both borders belong to the middle: 80 and 720 play, 79 and
    // 721 do not.
    const struct {
        const char* where;
        double x, y; // device pixels on an 800 x 480 screen
        bool plays;
    } rows[] = {
        {"the left tenth", 79, 240, false},   {"the left edge of the middle", 80, 240, true},
        {"the middle", 400, 300, true},       {"the right edge of the middle", 720, 240, true},
        {"the right tenth", 721, 240, false}, {"the prompt", 400, 360, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.where);
        // Play cannot be taken back once started, so each row needs its own game.
        TearDown();
        SetUp();
        toTitle();
        audio.clearEvents();
        tap(row.x, row.y);
        EXPECT_EQ(menuState(), row.plays ? SplashState::IS_PLAY_STATE : SplashState::IS_NORMAL_STATE);
        EXPECT_EQ(soundsPlayed(), row.plays ? std::vector<std::string>{"SoundGameStart"} : std::vector<std::string>{});
    }
}

TEST_F(SplashStateTest, NoButtonStartsTheGame)
{
    for (const char* button : {"settingsButton", "leaderboardsButton", "gameCenterButton"}) {
        SCOPED_TRACE(button);
        TearDown();
        SetUp();
        toTitle();
        click(find(button));
        EXPECT_NE(menuState(), SplashState::IS_PLAY_STATE);
        const std::vector<std::string> sounds = soundsPlayed();
        // Counts one effect where other tests compare the whole list, because some of these
        // buttons play a confirm of their own.
        EXPECT_EQ(std::ranges::count(sounds, "SoundGameStart"), 0);
    }
}

TEST_F(SplashStateTest, AfterPlayNothingActsAndTheFadeStarts30FramesLater)
{
    toTitle();
    tap(400, 240);
    EXPECT_EQ(SoundSystem::LastMusicName, ""); // stopped at once
    EXPECT_EQ(audio.musicPlaying(), "");
    audio.clearEvents();
    // The title bounces; its handle shows frame 2 and the prompt its pressed look.
    const int expectedY[] = {-30, -27, -22, -14, -5, -2, -6, -7, -7, -4, 0, -1, -1, 0, 0, 0};
    // Each of these frames repeats every input the title knows. None may start a second play, open
    // the quit panel, request a sign-in or make a sound.
    for (int frame = 1; frame <= 29; ++frame) {
        tap(400, 240);
        stage->key(platform::Key::Back);
        for (const char* button : {"settingsButton", "leaderboardsButton", "gameCenterButton"}) click(find(button));
        tick();
        // The bounce is back at 0 by frame 16, where the table ends; the remaining frames are
        // checked for the fade and the state alone.
        if (frame <= 16) {
            EXPECT_EQ(title().splashTitle->titleSprite->y, expectedY[frame - 1]) << "frame " << frame;
        }
        ASSERT_EQ(game().currentFadeState(), nullptr) << "frame " << frame;
        EXPECT_EQ(menuState(), SplashState::IS_PLAY_STATE);
    }
    EXPECT_EQ(title().splashTitle->titleSprite->clip("gfxHandle")->currentFrame(), 2);
    EXPECT_GE(title().tapToPlay->currentFrame(), 75);
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_EQ(service->signInsRequested(), 0);
    // 29 ticks ran in the loop, so this one is the 30th since the tap.
    tick(); // the 30th frame
    EXPECT_NE(game().currentFadeState(), nullptr);
    EXPECT_EQ(menuState(), SplashState::IS_QUIT_STATE);
    ASSERT_TRUE(tickUntil([&] { return screen() != "SplashState"; }, 3));
    EXPECT_EQ(screen(), "LevelState");
}

TEST_F(SplashStateTest, TheSettingsButtonLeavesOnTheNextFrameWithOneConfirm)
{
    toTitle();
    audio.clearEvents();
    click(find("settingsButton"));
    // A second click before any tick: the first has already made the choice, so this one must add
    // neither a sound nor another fade.
    click(find("settingsButton"));
    // The click only records the choice; the fade is started by the next tick.
    EXPECT_EQ(game().currentFadeState(), nullptr);
    tick();
    EXPECT_NE(game().currentFadeState(), nullptr);
    EXPECT_EQ(title().choice, SplashState::CHOICE_SETTINGS);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundConfirm"});
    ASSERT_TRUE(tickUntil([&] { return screen() != "SplashState"; }, 3));
    EXPECT_EQ(screen(), "SettingsState");
}

TEST_F(SplashStateTest, TheQuitPanelOpensWithBackAndClosesWithBackOrNo)
{
    toTitle();
    audio.clearEvents();
    EXPECT_FALSE(title().quitPanel->visible);
    EXPECT_TRUE(stage->key(platform::Key::Back));
    EXPECT_TRUE(title().quitPanel->visible);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundConfirm"});
    tick();
    EXPECT_TRUE(stage->key(platform::Key::Back));
    EXPECT_FALSE(title().quitPanel->visible);
    EXPECT_EQ(soundsPlayed().back(), "SoundBack");
    tick();

    stage->key(platform::Key::Back);
    tick();
    audio.clearEvents();
    // While it shows, taps and the bar's buttons do nothing.
    tap(400, 120);
    for (const char* button : {"settingsButton", "gameCenterButton"}) click(find(button));
    tick(3);
    EXPECT_EQ(menuState(), SplashState::IS_EXIT_PANEL_STATE);
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_EQ(game().currentFadeState(), nullptr);
    click(find("noButton"));
    EXPECT_FALSE(title().quitPanel->visible);
    EXPECT_EQ(menuState(), SplashState::IS_NORMAL_STATE); // and the tap of "no" did not play
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundBack"});
    EXPECT_FALSE(platform::App::QuitRequested());

    tick();
    stage->key(platform::Key::Back);
    tick();
    // No quit was requested up to here, as checked after "no", so the request found next comes
    // from this click.
    click(find("yesButton"));
    EXPECT_TRUE(platform::App::QuitRequested());
    EXPECT_EQ(soundsPlayed().back(), "SoundConfirm");
}

TEST_F(SplashStateTest, TheGreyedAchievementsButtonDoesNothing)
{
    toTitle();
    EXPECT_DOUBLE_EQ(find("leaderboardsButton")->alpha, 0.5);
    audio.clearEvents();
    click(find("leaderboardsButton"));
    tick();
    EXPECT_TRUE(soundsPlayed().empty());
    EXPECT_EQ(service->achievementsScreensShown(), 0);
    EXPECT_EQ(menuState(), SplashState::IS_NORMAL_STATE);
}

TEST_F(SplashStateTest, ASignInSuccessIsStoredAndSignsInAtTheNextStart)
{
    toTitle();
    audio.clearEvents();
    click(find("gameCenterButton"));
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundConfirm"});
    // The click only sends the request. The result comes with the next tick, and until then the
    // achievements stay disabled.
    EXPECT_FALSE(title().leaderboardsEnabled());
    tick(); // the result arrives
    EXPECT_TRUE(title().leaderboardsEnabled());
    EXPECT_DOUBLE_EQ(find("leaderboardsButton")->alpha, 1.0);
    EXPECT_EQ(storedSignIn(), 1);
    tick();
    click(find("leaderboardsButton"));
    EXPECT_EQ(service->achievementsScreensShown(), 1);

    restartApp();
    // One request came from the click and one from the second start. The service outlives the
    // restart, so its count runs on.
    EXPECT_EQ(service->signInsRequested(), 2); // by itself
    skipLogo();
    EXPECT_TRUE(title().leaderboardsEnabled());
    EXPECT_DOUBLE_EQ(find("leaderboardsButton")->alpha, 1.0);

    // Signed in: the button signs out, which forgets the sign-in.
    click(find("gameCenterButton"));
    // The count stays at 2: a click while signed in makes no new request.
    EXPECT_EQ(service->signInsRequested(), 2);
    EXPECT_FALSE(service->isSignedIn());
    EXPECT_FALSE(title().leaderboardsEnabled());
    // No tick is needed here, since signing out saves its 0 within the click.
    EXPECT_EQ(storedSignIn(), 0);
}

TEST_F(SplashStateTest, ASignInFailureIsStoredAndNoSignInStartsNextTime)
{
    service->setSignInSucceeds(false);
    toTitle();
    // Both the slot and the title are set to signed in by hand, so that the failure has something
    // to undo. The service itself is not signed in, which is why the click below asks for a
    // sign-in.
    Utils::Slot.gameVariables[GameSlot::VARIABLE_GOOGLE_SIGN_IN] = 1;
    title().setGoogleSignedIn(true);
    click(find("gameCenterButton"));
    tick();
    EXPECT_FALSE(title().leaderboardsEnabled());
    EXPECT_DOUBLE_EQ(find("leaderboardsButton")->alpha, 0.5);
    EXPECT_EQ(storedSignIn(), 0);

    restartApp();
    // The one request is the click's; with 0 stored, the second start makes none.
    EXPECT_EQ(service->signInsRequested(), 1);
    skipLogo();
    EXPECT_FALSE(title().leaderboardsEnabled());
}

TEST_F(SplashStateTest, ASignInResultDuringTheLogoChangesNothing)
{
    // The store remembers a sign-in; the sign-in at start-up fails while the logo shows.
    toTitle();
    Utils::Slot.gameVariables[GameSlot::VARIABLE_GOOGLE_SIGN_IN] = 1;
    SaveManager::SaveGameVariables();
    // Set after the first start, so it is the sign-in made by the restart that fails.
    service->setSignInSucceeds(false);
    restartApp();
    EXPECT_EQ(service->signInsRequested(), 1);
    skipLogo();
    EXPECT_EQ(storedSignIn(), 1);
    // The title takes its first look from the stored value, so the button is enabled although the
    // service refused the sign-in.
    EXPECT_TRUE(title().leaderboardsEnabled());
}

TEST_F(SplashStateTest, MenuMusicStartsOnTheSecondFrameUnlessItPlays)
{
    start();
    // Steps through the logo by hand, because skipLogo() waits for the fade-in to end and the
    // music has started by then.
    tick(2 + LogoState::TOUCH_GATE_FRAMES);
    tap(400, 240);
    ASSERT_TRUE(tickUntil([&] { return screen() == "SplashState"; }));
    EXPECT_EQ(audio.musicPlaying(), "");
    tick();
    EXPECT_EQ(audio.musicPlaying(), "");
    tick();
    EXPECT_EQ(audio.musicPlaying(), "MusicMenu");

    // From settings the track plays on without a restart.
    ASSERT_TRUE(tickUntil([&] { return settled("SplashState"); }));
    click(find("settingsButton"));
    ASSERT_TRUE(tickUntil([&] { return settled("SettingsState"); }));
    stage->key(platform::Key::Back);
    // Cleared after the back key and before the title returns, so a restart of the track on the
    // way would be recorded.
    audio.clearEvents();
    ASSERT_TRUE(tickUntil([&] { return settled("SplashState"); }));
    EXPECT_TRUE(audio.eventsStartingWith("playMusic").empty());
    EXPECT_EQ(audio.musicPlaying(), "MusicMenu");
}

TEST_F(SplashStateTest, FromTheLevelScreenTheMenuMusicStartsAgain)
{
    toLevelScreen();
    // A value other than 0, so that the check below shows the return to the title clearing it.
    Utils::PlayerPointsToReach = 1234;
    endLevel(Game::CHOICE_TITLE);
    ASSERT_TRUE(tickUntil([&] { return screen() == "SplashState"; }));
    EXPECT_EQ(Utils::PlayerPointsToReach, 0);
    audio.clearEvents();
    // The track starts on the title's second frame, so two ticks from its appearance are enough.
    tick(2);
    EXPECT_EQ(audio.eventsStartingWith("playMusic"), std::vector<std::string>{"playMusic MusicMenu x10000 0.5"});
}

TEST_F(SplashStateTest, OnADesktopTheSpaceKeyPlays)
{
    for (const bool desktop : {false, true}) {
        SCOPED_TRACE(desktop ? "desktop" : "device");
        TearDown();
        SetUp();
        platform::DeviceFacts facts;
        // The system's name is all that differs between the two runs: "Windows 10" counts as a
        // desktop, "Linux" as a device.
        facts.operatingSystem = desktop ? "Windows 10" : "Linux";
        facts.screenWidth = facts.stageWidth = 800;
        facts.fullScreenHeight = facts.stageHeight = 480;
        // Built here in place of start(), so that the game gets these facts.
        main = std::make_unique<Main>(*stage, facts);
        skipLogo();
        stage->key(platform::Key::Space);
        EXPECT_EQ(menuState(), desktop ? SplashState::IS_PLAY_STATE : SplashState::IS_NORMAL_STATE);
        stage->key(platform::Key::Back); // the quit panel opens only outside play
        // On the desktop, Space has already begun play and Back is ignored; on the device, Space
        // did nothing and Back opens the panel.
        EXPECT_EQ(title().quitPanel->visible, !desktop);
    }
}

} // namespace
} // namespace quakemor
