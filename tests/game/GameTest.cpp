/*
 * Plays the whole game headlessly, one frame at a time, and checks how one screen gives way to the
 * next. A screen asks to leave, an overlay covers it over several updates, the next screen is
 * built at full cover, and a second fade uncovers it. The tests read this from the root's
 * children, the overlay's alpha and frame, and the shared statics of Utils and SoundSystem. Timing
 * matters throughout: one tick too many or too few lands in another phase of the fade.
 */
#include <nlohmann/json.hpp>

#include "platform/display/Clip.h"
#include "game/states/MenuFixture.h"

namespace quakemor {
namespace {

class GameTest : public MenuFixture {
protected:
    // The fade overlay is the top child of the root while a fade runs.
    platform::Clip* overlay()
    {
        // Without a fade the top child is the screen itself, so the fade state is checked first.
        // The empty root is ruled out because the index below would become -1. A top child that is
        // no Clip also gives null, through the cast.
        if (game().currentFadeState() == nullptr || Utils::rootMovie->numChildren() == 0) return nullptr;
        return dynamic_cast<platform::Clip*>(Utils::rootMovie->getChildAt(Utils::rootMovie->numChildren() - 1).get());
    }
};

TEST_F(GameTest, EntryHandsOverOnItsSecondUpdateWithoutAFade)
{
    start();
    EXPECT_EQ(screen(), "GameEntryState");
    tick();
    EXPECT_EQ(screen(), "GameEntryState");
    tick();
    EXPECT_EQ(screen(), "LogoState");
    // A fade here would have left its overlay as a second child of the root, so the count below
    // confirms the same thing from the display side.
    EXPECT_EQ(game().currentFadeState(), nullptr);
    EXPECT_EQ(Utils::rootMovie->numChildren(), 1);
}

TEST_F(GameTest, StartUpOpensTheStoreAndSetsTheScreen)
{
    start();
    EXPECT_EQ(Utils::SCREEN_WIDTH, 800);
    EXPECT_EQ(Utils::GFX_SCALE, 2.0);
    // The logical width is the device width divided by the scale: 800 / 2.0 = 400.
    EXPECT_EQ(Utils::WIDTH, 400);
    EXPECT_EQ(Utils::CurrentLevel, 1);
    EXPECT_EQ(Utils::QUALITY, Utils::LOW);
    EXPECT_TRUE(Utils::IS_ANDROID);
    EXPECT_FALSE(Utils::IS_ON_WINDOWS);
    // An assertion rather than an expectation, because the next line dereferences the optional.
    ASSERT_TRUE(store.text().has_value());
    const auto stored = nlohmann::json::parse(*store.text());
    EXPECT_EQ(stored["init"], true);
    EXPECT_EQ(stored["slot"].size(), 3u);
}

TEST_F(GameTest, WhiteFadeTimelineAndOneFadePerLeave)
{
    toTitle();
    click(find("settingsButton"));
    tick(); // the request: the fade starts and gets its first update
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->className(), "WhiteStripesPanel");
    EXPECT_DOUBLE_EQ(overlay()->alpha, 0.5);
    // Kept just to compare identity: the pointer must not be dereferenced once the next screen has
    // replaced this one.
    auto* firstScreen = game().currentState();
    click(find("settingsButton")); // a second press while leaving: ignored
    tick();
    EXPECT_DOUBLE_EQ(overlay()->alpha, 1.0);
    EXPECT_TRUE(game().FADE_OUT_FLAG);
    EXPECT_EQ(game().currentState(), firstScreen);
    tick(); // full cover seen: the new screen is built and the fade-in starts on frame 1
    EXPECT_NE(game().currentState(), firstScreen);
    EXPECT_EQ(screen(), "SettingsState");
    EXPECT_FALSE(game().fadingOut);
    EXPECT_EQ(overlay()->currentFrame(), 1);
    EXPECT_EQ(Utils::rootMovie->numChildren(), 2); // one screen, one overlay
    // Frame 1 was shown by the tick that built the screen, so the loop starts at 2. The overlay is
    // asserted on each pass because the following line dereferences it.
    for (int frame = 2; frame <= 15; ++frame) {
        tick();
        ASSERT_NE(overlay(), nullptr) << "frame " << frame;
        EXPECT_EQ(overlay()->currentFrame(), frame);
    }
    tick(); // the 16th update removes it: frames 1 to 15 were shown
    EXPECT_EQ(game().currentFadeState(), nullptr);
    EXPECT_EQ(Utils::rootMovie->numChildren(), 1);
    // The second press changed nothing more.
    tick(20);
    EXPECT_EQ(game().currentFadeState(), nullptr);
}

TEST_F(GameTest, BlueFadeTimeline)
{
    start();
    tick(2);
    // Starts the fade directly on the logo screen, with no request from the screen itself.
    GameTestAccess::fadeOut(game(), true);
    std::vector<double> outAlphas;
    for (int i = 0; i < 7; ++i) {
        // Updates the game alone, without the stage's clips or Main's frame handler, so each pass
        // is exactly one fade step.
        game().update();
        outAlphas.push_back(overlay()->alpha);
    }
    // Each update adds 0.16, so six give 0.96. The seventh would reach 1.12 and is held at 1.0,
    // which is the full cover that raises the flag checked below.
    const double expectedOut[] = {0.16, 0.32, 0.48, 0.64, 0.80, 0.96, 1.0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_NEAR(outAlphas[static_cast<std::size_t>(i)], expectedOut[i], 1e-9) << "update " << i + 1;
    }
    EXPECT_TRUE(game().FADE_OUT_FLAG);
    // Next frame: the next screen is built and the fade-in runs its first update.
    std::vector<double> inAlphas;
    for (int i = 0; i < 12 && game().currentFadeState() != nullptr; ++i) {
        game().update();
        // The overlay is gone after the last update, so -1 stands for its alpha instead of reading
        // through a null pointer.
        inAlphas.push_back(game().currentFadeState() != nullptr ? overlay()->alpha : -1.0);
    }
    // After two updates at full cover the alpha drops by 0.3 and holds each value for three
    // updates: 0.7, 0.4, 0.1. The next drop would pass zero, and there the fade ends.
    const std::vector<double> expectedIn = {1, 1, 0.7, 0.7, 0.7, 0.4, 0.4, 0.4, 0.1, 0.1, 0.1, -1};
    ASSERT_EQ(inAlphas.size(), expectedIn.size());
    for (std::size_t i = 0; i < expectedIn.size(); ++i) {
        EXPECT_NEAR(inAlphas[i], expectedIn[i], 1e-9) << "fade-in update " << i + 1;
    }
    EXPECT_EQ(Utils::rootMovie->numChildren(), 1);
}

TEST_F(GameTest, TheTitlesSettingsButtonDuringItsFadeInEndsTheFadeInFirst)
{
    start();
    // Two ticks bring up the logo screen, and the gate frames pass before the tap is sent.
    tick(2 + LogoState::TOUCH_GATE_FRAMES);
    tap(400, 240);
    ASSERT_TRUE(tickUntil([&] { return screen() == "SplashState"; }));
    tick(3);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->className(), "BluePanel");
    click(find("settingsButton")); // the title leaves while its blue fade-in still runs
    tick();
    // Were the blue overlay left in place, the root would hold three children here.
    EXPECT_EQ(Utils::rootMovie->numChildren(), 2); // the title and one overlay
    EXPECT_TRUE(game().fadingOut);
    EXPECT_EQ(overlay()->className(), "WhiteStripesPanel");
    EXPECT_DOUBLE_EQ(overlay()->alpha, 0.5); // the new fade-out starts from transparent
    EXPECT_EQ(overlay()->currentFrame(), 1);
}

TEST_F(GameTest, BackgroundStopsEverythingUntilForeground)
{
    toTitle();
    main->deactivate();
    EXPECT_FALSE(main->IS_ACTIVE);
    click(find("settingsButton"));
    // The frame handler is called directly, so the stage's clips stay still as well.
    main->_onEnterFrame();
    main->_onEnterFrame();
    EXPECT_EQ(game().currentFadeState(), nullptr); // no screen update ran
    EXPECT_EQ(SoundSystem::LastMusicName, "menu"); // the name is kept for the return
    main->activate();
    EXPECT_TRUE(main->IS_ACTIVE);
    main->_onEnterFrame();
    // The click made in the background was not lost: the first frame after the return acts on it.
    EXPECT_NE(game().currentFadeState(), nullptr);
}

TEST_F(GameTest, LevelScreenChoicesPickTheNextScreenMusicAndPoints)
{
    // Music stops on the way to the title and the ending, and when the new level opens another
    // track band, as 5, 7 and 11 do. Level 6 stays within its band, so its music plays on. Points
    // survive into the next level and the ending, and are cleared by the other choices.
    const struct {
        int choice;
        int level; // CurrentLevel when the level screen ends (already the next one for choice 4)
        const char* next;
        bool musicStops;
        int pointsAfter;
    } rows[] = {
        {Game::CHOICE_TITLE, 3, "SplashState", true, 0},
        {Game::CHOICE_RETRY, 3, "LevelState", false, 0},
        {Game::CHOICE_NEXT_LEVEL, 3, "LevelState", false, 500},
        {Game::CHOICE_NEXT_LEVEL, 5, "LevelState", true, 500},
        {Game::CHOICE_NEXT_LEVEL, 6, "LevelState", false, 500},
        {Game::CHOICE_NEXT_LEVEL, 7, "LevelState", true, 500},
        {Game::CHOICE_NEXT_LEVEL, 11, "LevelState", true, 500},
        {Game::CHOICE_ENDING, 15, "GameEndState", true, 500},
        {Game::CHOICE_LEVEL_PICKER, 3, "LevelSelectionState", false, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.choice) + " at level " + std::to_string(row.level));
        // Each row needs a fresh game, so the fixture is taken down and set up by hand. The
        // framework's own final TearDown then cleans up after the last row.
        TearDown();
        SetUp();
        toLevelScreen();
        IState* oldScreen = game().currentState();
        const std::string trackBefore = SoundSystem::LastMusicName;
        EXPECT_EQ(trackBefore, "level1");
        // Set by hand after the level screen started, so the playing track stays level1. At level
        // 6 the music is therefore not stopped, although the new screen goes on to play level4:
        // the decision follows the level number, not the track.
        Utils::CurrentLevel = row.level;
        Utils::PlayerPointsToReach = 500;
        endLevel(row.choice);
        tick();
        // One tick is enough, because the music is dealt with when the fade-out starts and not
        // when the screen changes.
        EXPECT_EQ(SoundSystem::LastMusicName, row.musicStops ? "" : trackBefore);
        ASSERT_TRUE(tickUntil([&] { return game().currentState() != oldScreen; }, 5));
        EXPECT_EQ(screen(), row.next);
        EXPECT_EQ(Utils::PlayerPointsToReach, row.pointsAfter);
        if (std::string(row.next) == "LevelState") {
            // The new level screen is the one referenced, though the old one has exited since.
            EXPECT_EQ(game().levelState, game().currentState());
            EXPECT_TRUE(game().notNull);
            EXPECT_EQ(SoundSystem::LastMusicName, Game::LevelTrack(row.level));
        } else {
            EXPECT_EQ(game().levelState, nullptr);
        }
    }
}

// The choice is used twice: at the start of the fade for the music, and at full cover for the next
// screen. A change in between decides the screen but comes too late for the music.
TEST_F(GameTest, TheLevelScreensChoiceIsReadAgainAtFullCover)
{
    toLevelScreen();
    endLevel(Game::CHOICE_RETRY);
    tick(); // the fade-out starts without stopping the music
    game().levelState->choice = Game::CHOICE_TITLE;
    ASSERT_TRUE(tickUntil([&] { return screen() != "LevelState"; }, 5));
    EXPECT_EQ(screen(), "SplashState");
}

TEST_F(GameTest, LevelBandsAndTheirTracks)
{
    // Both ends of each band are listed. The track numbers do not follow the level order: levels 5
    // and 6 use level4, and level2 starts at 7.
    const std::pair<int, const char*> rows[] = {{1, "level1"}, {4, "level1"}, {5, "level4"}, {6, "level4"},
                                                {7, "level2"}, {10, "level2"}, {11, "level3"}, {15, "level3"}};
    for (const auto& [level, track] : rows) {
        EXPECT_EQ(Game::LevelTrack(level), track) << level;
    }
}

TEST_F(GameTest, ATrackOfTheSameBandPlaysOnIntoTheNextLevel)
{
    toLevelScreen();
    // Counts the starts, since a restart of the same track would leave the name of the playing
    // music unchanged.
    const auto starts = audio.eventsStartingWith("playMusic").size();
    Utils::CurrentLevel = 3; // level 2 won
    endLevel(Game::CHOICE_NEXT_LEVEL);
    ASSERT_TRUE(tickUntil([&] { return settled("LevelState"); }));
    EXPECT_EQ(audio.eventsStartingWith("playMusic").size(), starts);
    EXPECT_EQ(audio.musicPlaying(), "MusicLevel1");
}

} // namespace
} // namespace quakemor
