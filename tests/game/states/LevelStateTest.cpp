#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "entities/Hero.h"
#include "game/states/MenuFixture.h"
#include "interfaces/panels/SoundHudPanel.h"
#include "levels/LayoutLoader.h"
#include "levels/Level.h"
#include "platform/render/Renderer.h"
#include "states/LevelState.h"

namespace quakemor {
namespace {

// Every draw of the random source gives the same value.
class FixedRandom final : public platform::RandomSource {
public:
    explicit FixedRandom(double value) : value_(value) {}
    double next() override { return value_; }

private:
    double value_;
};

// The level screen inside the whole game, on the 800 x 480 stage (graphics scale 2).
class LevelStateTest : public MenuFixture {
protected:
    void TearDown() override
    {
        MenuFixture::TearDown();
        platform::Random::Set(nullptr);
    }

    void startLevel(int number = 1)
    {
        start();
        game().startLevel(number);
        ASSERT_NE(state(), nullptr);
        ASSERT_EQ(screen(), "LevelState");
    }

    LevelState* state() { return game().levelState; }
    Level& level() { return *state()->level(); }
    std::string panel()
    {
        const char* shown = state()->panelShown();
        return shown != nullptr ? shown : "";
    }

    // Ticks until the predicate holds and returns how many ticks that took (the tick in
    // which it first held counts); -1 when it never did within the limit.
    int ticksUntil(const std::function<bool()>& done, int limit = 300)
    {
        for (int i = 1; i <= limit; ++i) {
            tick();
            if (done()) return i;
        }
        return -1;
    }

    // What the punch machine does when its reel settles: the next level frame raises the win.
    void win() { level().levelWonCounter = 0; }

    void pressPause() { click(find("pauseButton")); }
    void pressSkin() { click(find("kaijuButton")); }
};

// The stage drawn as the window shows it, for the screens no script can reach yet.
class LevelStatePictureTest : public LevelStateTest {
protected:
    void SetUp() override
    {
        LevelStateTest::SetUp();
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        std::string error;
        renderer = platform::Renderer::CreateOffscreen(800, 480, error);
        ASSERT_NE(renderer, nullptr) << error;
        folder = std::filesystem::temp_directory_path() / ("quakemor-level-pictures-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }

    void TearDown() override
    {
        renderer.reset();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        std::filesystem::remove_all(folder);
        LevelStateTest::TearDown();
    }

    // Draws the stage and returns the colour at a device pixel, as 0xRRGGBB.
    std::uint32_t drawAndRead(const std::string& name, int x, int y)
    {
        renderer->draw(*stage);
        std::string error;
        const std::string path = (folder / name).string();
        EXPECT_TRUE(renderer->savePng(path, error)) << error;
        SDL_Surface* loaded = IMG_Load(path.c_str());
        EXPECT_NE(loaded, nullptr) << IMG_GetError();
        if (loaded == nullptr) return 0;
        SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        const auto* bytes = static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch + x * 4;
        const std::uint32_t colour = (std::uint32_t(bytes[0]) << 16) | (std::uint32_t(bytes[1]) << 8) | bytes[2];
        SDL_FreeSurface(image);
        return colour;
    }

    std::unique_ptr<platform::Renderer> renderer;
    std::filesystem::path folder;
};

TEST_F(LevelStateTest, OverlaysAreServedInTheirOrderAndOnlyWhileTheLevelIsNotFrozen)
{
    using Overlay = LevelState::Overlay;
    const struct {
        bool pause, skin, lost, won, frozen;
        Overlay opens;
    } rows[] = {
        {false, false, false, false, false, Overlay::None},
        {true, true, true, true, false, Overlay::Pause},
        {false, true, true, true, false, Overlay::Skin},
        {false, false, true, true, false, Overlay::GameOver}, // a loss beats a win of the same frame
        {false, false, false, true, false, Overlay::Won},
        {true, true, true, true, true, Overlay::None},        // everything waits for the panel in the way
        {true, false, false, false, true, Overlay::None},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(LevelState::PickOverlay(row.pause, row.skin, row.lost, row.won, row.frozen), row.opens)
            << row.pause << row.skin << row.lost << row.won << row.frozen;
    }
}

TEST_F(LevelStateTest, RequestsInTheWayOfAPanelWaitUntilItHasGone)
{
    startLevel();
    tick(12);
    // Pause and skin asked for in one frame: the pause panel first, the skin panel right after it.
    pressPause();
    pressSkin();
    tick();
    EXPECT_EQ(panel(), "pause");
    ASSERT_GT(ticksUntil([&] { return state()->pausePanelStaying; }), 0);
    click(find("continueButton"));
    const int gone = ticksUntil([&] { return !state()->pausePanelExiting; });
    EXPECT_EQ(gone, 4);
    EXPECT_EQ(panel(), "");
    EXPECT_FALSE(Utils::PauseOn);
    tick();
    EXPECT_EQ(panel(), "skin");

    // The back key while the skin panel is up: the pause panel follows the skin panel.
    ASSERT_GT(ticksUntil([&] { return state()->kaijuPanelStaying; }), 0);
    EXPECT_TRUE(stage->key(platform::Key::Back));
    tick();
    EXPECT_EQ(panel(), "skin");
    click(find("kaijuButton1"));
    ASSERT_GT(ticksUntil([&] { return !state()->kaijuPanelExiting; }), 0);
    EXPECT_FALSE(level().FREEZE_FLAG);
    tick();
    EXPECT_EQ(panel(), "pause");
}

TEST_F(LevelStateTest, AGameOverOrAWinDuringTheSkinSlideOutWaitsForThePanelToGo)
{
    startLevel();
    tick(12);
    pressSkin();
    ASSERT_GT(ticksUntil([&] { return state()->kaijuPanelStaying; }), 0);
    click(find("kaijuButton1"));
    tick();
    // The level runs again during the slide-out, still frozen.
    const int framesBefore = level().frames();
    level().GAME_OVER_FLAG = true;
    win();
    tick();
    EXPECT_EQ(level().frames(), framesBefore + 1);
    EXPECT_FALSE(state()->levelEnd);
    ASSERT_GT(ticksUntil([&] { return state()->levelEnd; }), 0);
    EXPECT_EQ(panel(), "");
    EXPECT_EQ(state()->choice, Game::CHOICE_RETRY);
}

TEST_F(LevelStateTest, PanelsSlideInAndOutOnTheirFrames)
{
    // The step arithmetic: panels of that width (device pixels) on screens of that width.
    const struct {
        const char* name;
        LevelState::SlideRule rule;
        double width;
        int screenWidth;
        int inFrames;
        int outFrames; // 0: it never slides out
    } rows[] = {
        {"pause 800", LevelState::PAUSE_SLIDE, 448, 800, 8, 4},
        {"pause 320", LevelState::PAUSE_SLIDE, 224, 320, 7, 3},
        {"skin 800", LevelState::SKIN_SLIDE, 600, 800, 17, 11},
        {"skin 320", LevelState::SKIN_SLIDE, 300, 320, 14, 9},
        {"complete 800", LevelState::COMPLETE_SLIDE, 524, 800, 17, 0},
        {"complete 320", LevelState::COMPLETE_SLIDE, 262, 320, 14, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const double rest = (row.screenWidth - row.width) / 2;
        double x = -row.width;
        int frames = 0;
        while (x < rest && frames < 100) {
            x += LevelState::SlideInStep(x, rest, row.rule);
            ++frames;
        }
        EXPECT_EQ(frames, row.inFrames);
        if (row.outFrames > 0) {
            x = rest;
            frames = 0;
            while (x < row.screenWidth && frames < 100) {
                x += LevelState::SlideOutStep(x, rest, row.rule);
                ++frames;
            }
            EXPECT_EQ(frames, row.outFrames);
        }
    }

    // The real panels, counted from the frame in which each opens.
    startLevel();
    tick(12);
    pressPause();
    EXPECT_EQ(ticksUntil([&] { return state()->pausePanelStaying; }), 8);
    EXPECT_DOUBLE_EQ(state()->pausePanel->x, (800 - state()->pausePanel->width()) / 2);
    EXPECT_DOUBLE_EQ(state()->pausePanel->y, (480 - state()->pausePanel->height()) / 2);
    click(find("continueButton"));
    EXPECT_EQ(ticksUntil([&] { return !state()->pausePanelExiting; }), 4);

    pressSkin();
    EXPECT_EQ(ticksUntil([&] { return state()->kaijuPanelStaying; }), 17);
    click(find("kaijuButton1"));
    EXPECT_EQ(ticksUntil([&] { return !state()->kaijuPanelExiting; }), 11);

    win();
    EXPECT_EQ(ticksUntil([&] { return state()->levelCompletePanelStaying; }), 17);
    EXPECT_DOUBLE_EQ(state()->levelCompletePanel->y, 46 + (480 - state()->levelCompletePanel->height()) / 2);
}

TEST_F(LevelStateTest, PauseStopsTheWorldAndItsMusicAndContinueBringsBothBack)
{
    startLevel();
    tick(12);
    EXPECT_EQ(audio.musicPlaying(), "MusicLevel1");
    const int framesBefore = level().frames();
    audio.clearEvents();
    pressPause();
    EXPECT_TRUE(Utils::PauseOn);
    tick();
    EXPECT_EQ(panel(), "pause");
    EXPECT_TRUE(level().FREEZE_FLAG);
    EXPECT_EQ(level().frames(), framesBefore);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundConfirm"}); // "select"
    EXPECT_TRUE(SoundSystem::stopMusicFlag);
    EXPECT_EQ(SoundSystem::LastMusicName, "");
    // The veil lies under the panel, the sound switch above it.
    const auto& root = *Utils::rootMovie;
    EXPECT_LT(root.getChildIndex(state()->whiteHudPanel.get()), root.getChildIndex(state()->pausePanel.get()));
    EXPECT_LT(root.getChildIndex(state()->pausePanel.get()), root.getChildIndex(state()->soundHudPanel.get()));
    EXPECT_DOUBLE_EQ(state()->whiteHudPanel->width(), 800);
    EXPECT_DOUBLE_EQ(state()->whiteHudPanel->height(), 480);

    // Clicks before the panel rests do nothing.
    click(find("continueButton"));
    EXPECT_FALSE(state()->pausePanelExiting);
    ASSERT_GT(ticksUntil([&] { return state()->pausePanelStaying; }), 0);
    EXPECT_EQ(level().frames(), framesBefore);

    audio.clearEvents();
    click(find("continueButton"));
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundConfirm"});
    EXPECT_EQ(audio.musicPlaying(), "MusicLevel1"); // from its beginning: the pause forgot the track
    tick();
    EXPECT_FALSE(state()->soundHudPanel->visible);
    EXPECT_EQ(level().frames(), framesBefore); // still still while the panel slides out
    ASSERT_GT(ticksUntil([&] { return panel().empty(); }), 0);
    EXPECT_FALSE(Utils::PauseOn);
    EXPECT_FALSE(level().FREEZE_FLAG);
    EXPECT_EQ(state()->whiteHudPanel->parent(), nullptr);
    EXPECT_FALSE(state()->whiteHudPanel->visible);
    EXPECT_EQ(state()->pausePanel->parent(), nullptr);
    tick();
    EXPECT_EQ(level().frames(), framesBefore + 1);

    // The back key pauses, and closes a resting pause panel as continue does.
    EXPECT_TRUE(stage->key(platform::Key::Back));
    ASSERT_GT(ticksUntil([&] { return state()->pausePanelStaying; }), 0);
    EXPECT_TRUE(stage->key(platform::Key::Back));
    EXPECT_TRUE(state()->pausePanelExiting);
    EXPECT_FALSE(state()->levelEnd);
}

TEST_F(LevelStateTest, ThePausePanelLeavesForTheTitleOrThePicker)
{
    const struct {
        const char* button;
        int choice;
        const char* next;
    } rows[] = {
        {"backToTitleButton", Game::CHOICE_TITLE, "SplashState"},
        {"levelSelectionButton", Game::CHOICE_LEVEL_PICKER, "LevelSelectionState"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.button);
        TearDown();
        SetUp();
        startLevel();
        tick(12);
        pressPause();
        ASSERT_GT(ticksUntil([&] { return state()->pausePanelStaying; }), 0);
        audio.clearEvents();
        click(find(row.button));
        EXPECT_TRUE(state()->levelEnd);
        EXPECT_EQ(state()->choice, row.choice);
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundBack"});
        tick();
        EXPECT_EQ(panel(), "pause"); // it stays up under the fade
        EXPECT_TRUE(state()->pausePanelStaying);
        ASSERT_TRUE(tickUntil([&] { return settled(row.next); }));
        EXPECT_EQ(game().levelState, nullptr);
        EXPECT_EQ(Utils::gameMovie, nullptr);
        EXPECT_EQ(Utils::m_world, nullptr);
        // Nothing of the level screen is left on the display root.
        for (const char* name : {"pauseButton", "continueButton", "kaijuButton1", "powerUpButton", "bar"}) {
            EXPECT_EQ(find(name), nullptr) << name;
        }
    }

    // A second button pressed before the fade covers the screen replaces the choice.
    TearDown();
    SetUp();
    startLevel();
    tick(12);
    pressPause();
    ASSERT_GT(ticksUntil([&] { return state()->pausePanelStaying; }), 0);
    click(find("backToTitleButton"));
    click(find("levelSelectionButton"));
    EXPECT_EQ(state()->choice, Game::CHOICE_LEVEL_PICKER);
    ASSERT_TRUE(tickUntil([&] { return settled("LevelSelectionState"); }));
}

TEST_F(LevelStateTest, TheSkinPanelOffersTheUnlockedSkinsAndPutsTheChosenOneOn)
{
    startLevel();
    Utils::Slot.skinUnlocked[3] = true;
    Utils::Slot.skinUnlocked[5] = true;
    tick(12);
    audio.clearEvents();
    const int framesBefore = level().frames();
    pressSkin();
    tick();
    EXPECT_EQ(panel(), "skin");
    EXPECT_TRUE(level().FREEZE_FLAG);
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundConfirm"});
    EXPECT_EQ(SoundSystem::LastMusicName, "level1"); // the music plays on
    const std::vector<bool> shown = {true, false, false, true, false, true};
    for (int k = 1; k <= 6; ++k) {
        EXPECT_EQ(find("kaijuButton" + std::to_string(k))->visible, shown[static_cast<std::size_t>(k - 1)]) << k;
    }
    ASSERT_GT(ticksUntil([&] { return state()->kaijuPanelStaying; }), 0);
    EXPECT_EQ(level().frames(), framesBefore);

    state()->kaijuPanelClickHandler("kaijuButton2"); // locked: hidden, and no answer
    EXPECT_TRUE(state()->kaijuPanelStaying);
    click(find("kaijuButton4"));
    EXPECT_EQ(Utils::SKIN, 3);
    EXPECT_FALSE(Utils::KaijuOn);
    EXPECT_TRUE(state()->kaijuPanelExiting);
    tick();
    EXPECT_EQ(level().frames(), framesBefore + 1); // the level runs during the slide-out
    EXPECT_TRUE(level().FREEZE_FLAG);
    ASSERT_GT(ticksUntil([&] { return panel().empty(); }), 0);
    EXPECT_FALSE(level().FREEZE_FLAG);
    EXPECT_EQ(state()->whiteHudPanel->currentFrame(), 1);
    EXPECT_FALSE(state()->whiteHudPanel->isPlaying());
    EXPECT_EQ(state()->kaijuPanel->parent(), nullptr);
}

TEST_F(LevelStateTest, TheWinStreakFillsItsBarSavesItsStepAndUnlocksASkinEveryFourthWin)
{
    const struct {
        const char* name;
        int streak;
        std::vector<int> locked; // skins still locked
        double random;
        int choiceFrame; // counted from the frame of the win
        int streakAfter;
        int skin; // the skin unlocked, -1 none
    } rows[] = {
        {"first step", 0, {1, 2, 3, 4, 5}, 0.0, 58, 1, -1},
        {"second step", 1, {1, 2, 3, 4, 5}, 0.0, 62, 2, -1},
        {"third step", 2, {1, 2, 3, 4, 5}, 0.0, 63, 3, -1},
        {"fourth step, first locked skin", 3, {1, 2, 3, 4, 5}, 0.0, 99, 0, 1},
        {"fourth step, last locked skin", 3, {1, 2, 3, 4, 5}, 0.999, 99, 0, 5},
        {"fourth step among two", 3, {2, 4}, 0.6, 99, 0, 4},
        {"fourth step, all skins unlocked", 3, {}, 0.0, 40, 0, -1},
        {"fourth step, only skin 0 locked (damaged store)", 3, {0}, 0.0, 40, 0, -1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        startLevel(1);
        platform::Random::Set(std::make_unique<FixedRandom>(row.random));
        for (int skin = 0; skin < 6; ++skin) Utils::Slot.skinUnlocked[static_cast<std::size_t>(skin)] = true;
        for (const int skin : row.locked) Utils::Slot.skinUnlocked[static_cast<std::size_t>(skin)] = false;
        Utils::Slot.gameVariables[GameSlot::VARIABLE_STREAK] = row.streak;
        tick(12);

        win();
        tick();
        EXPECT_EQ(panel(), "complete");
        EXPECT_DOUBLE_EQ(state()->barWidth, LevelState::BAR_START[static_cast<std::size_t>(row.streak)]);
        const int choiceFrame = 1 + ticksUntil([&] { return state()->levelEnd; });
        EXPECT_EQ(choiceFrame, row.choiceFrame);
        EXPECT_EQ(state()->choice, Game::CHOICE_NEXT_LEVEL);
        EXPECT_DOUBLE_EQ(state()->barWidth, LevelState::BAR_TARGET[static_cast<std::size_t>(row.streak)]);
        EXPECT_DOUBLE_EQ(find("bar")->width(), LevelState::BAR_TARGET[static_cast<std::size_t>(row.streak)]);

        const nlohmann::json slot = stored()["slot"][0];
        EXPECT_EQ(slot["gameVariables"][GameSlot::VARIABLE_STREAK], row.streakAfter);
        const auto badge = std::dynamic_pointer_cast<platform::Clip>(find("skinUnlocked"));
        ASSERT_NE(badge, nullptr);
        if (row.skin > 0) {
            EXPECT_EQ(slot["skinUnlocked"][row.skin], true);
            EXPECT_EQ(slot["gameVariables"][GameSlot::VARIABLE_CURRENT_SKIN], row.skin);
            EXPECT_EQ(Utils::SKIN, row.skin);
            EXPECT_TRUE(badge->visible);
            EXPECT_EQ(badge->currentFrame(), row.skin);
            EXPECT_EQ(service->unlocked(),
                      std::vector<std::string>{AppSettings::achievementIds.at("quakemor_" + std::to_string(row.skin))});
        } else {
            EXPECT_FALSE(badge->visible);
            EXPECT_TRUE(service->unlocked().empty());
        }
        // Later frames of the panel change nothing.
        tick();
        EXPECT_EQ(stored()["slot"][0]["gameVariables"][GameSlot::VARIABLE_STREAK], row.streakAfter);
    }
}

TEST_F(LevelStateTest, AWinOfLevels1To14SavesTheNextLevelAndStopsTheButtons)
{
    startLevel(2);
    if (state()->level() == nullptr) GTEST_SKIP() << state()->error();
    tick(12);
    win();
    tick();
    EXPECT_EQ(panel(), "complete");
    EXPECT_EQ(Utils::CurrentLevel, 3);
    const nlohmann::json slot = stored()["slot"][0];
    EXPECT_EQ(slot["gameVariables"][GameSlot::VARIABLE_LAST_LEVEL], 3);
    EXPECT_EQ(slot["levelUnlocked"][2], true);
    EXPECT_EQ(slot["gameVariables"][GameSlot::VARIABLE_STREAK], 0); // the step is stored at the end of the hold
    EXPECT_FALSE(find("skinUnlocked")->visible);
    EXPECT_TRUE(level().FREEZE_FLAG);

    // The pause and skin buttons no longer answer; the back key only stops the world behind the panel.
    pressPause();
    pressSkin();
    EXPECT_FALSE(Utils::PauseOn);
    EXPECT_FALSE(Utils::KaijuOn);
    EXPECT_TRUE(stage->key(platform::Key::Back)); // ignored while the panel slides in
    EXPECT_FALSE(Utils::PauseOn);
    ASSERT_GT(ticksUntil([&] { return state()->levelCompletePanelStaying; }), 0);
    const int frames = level().frames();
    EXPECT_TRUE(stage->key(platform::Key::Back));
    EXPECT_TRUE(Utils::PauseOn);
    ASSERT_GT(ticksUntil([&] { return state()->levelEnd; }), 0);
    EXPECT_EQ(level().frames(), frames);
    EXPECT_EQ(panel(), "complete"); // no pause panel over it
    ASSERT_TRUE(tickUntil([&] { return settled("LevelState") && state()->levelNumber == 3; }));
}

TEST_F(LevelStateTest, TheLastLevelsWinGoesToTheEndingWithoutAPanel)
{
    startLevel(1);
    tick(12);
    Utils::CurrentLevel = 15; // the last level's rule, on a level that has a layout here
    Utils::Slot.gameVariables[GameSlot::VARIABLE_STREAK] = 2;
    audio.clearEvents();
    win();
    tick();
    EXPECT_TRUE(state()->levelEnd);
    EXPECT_EQ(state()->choice, Game::CHOICE_ENDING);
    EXPECT_EQ(panel(), "");
    EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundConfirm"});
    // The next game starts from level 1, in memory as in the store.
    EXPECT_EQ(Utils::CurrentLevel, 1);
    const nlohmann::json slot = stored()["slot"][0];
    EXPECT_EQ(slot["gameVariables"][GameSlot::VARIABLE_LAST_LEVEL], 1);
    EXPECT_EQ(slot["gameVariables"][GameSlot::VARIABLE_STREAK], 2);
    // The pause button now only stops the world.
    pressPause();
    tick();
    EXPECT_EQ(panel(), "");
    ASSERT_TRUE(tickUntil([&] { return settled("GameEndState"); }));

    // Continue, then play on the title: level 1, not the last level again.
    stage->key(platform::Key::Space);
    ASSERT_TRUE(tickUntil([&] { return settled("SplashState"); }));
    tap(400, 240);
    ASSERT_TRUE(tickUntil([&] { return settled("LevelState"); }));
    EXPECT_EQ(state()->levelNumber, 1);
    EXPECT_EQ(Utils::CurrentLevel, 1);
}

TEST_F(LevelStateTest, AGameOverRestartsTheLevelFromNoPointsWithItsTrackPlayingOn)
{
    startLevel(1);
    tick(12);
    Utils::PlayerPointsToReach = Utils::PlayerPoints = 700;
    const IState* lost = game().currentState();
    // The monster's death runs its course and raises the game over; the screen answers in the
    // same frame.
    level().hero->addEnergy(-100.0);
    ASSERT_GT(ticksUntil([&] { return level().GAME_OVER_FLAG; }), 0);
    audio.clearEvents();
    EXPECT_TRUE(state()->levelEnd);
    EXPECT_EQ(state()->choice, Game::CHOICE_RETRY);
    EXPECT_TRUE(level().FREEZE_FLAG);
    EXPECT_FALSE(level().rightPressed);
    EXPECT_EQ(panel(), "");
    // The world goes on under the held camera; the pause button only stops it.
    const int frames = level().frames();
    tick();
    EXPECT_EQ(level().frames(), frames + 1);
    pressPause();
    tick();
    EXPECT_EQ(panel(), "");

    ASSERT_TRUE(tickUntil([&] { return game().currentState() != lost; }, 5));
    EXPECT_EQ(level().frames(), 0); // a new level, built at full cover
    EXPECT_EQ(state()->levelNumber, 1);
    EXPECT_EQ(Utils::PlayerPointsToReach, 0);
    EXPECT_EQ(Utils::PlayerPoints, 0);
    EXPECT_FALSE(Utils::PauseOn); // the new buttons dropped the old request
    EXPECT_EQ(audio.eventsStartingWith("playMusic").size(), 0u);
    EXPECT_EQ(audio.musicPlaying(), "MusicLevel1");
    ASSERT_TRUE(tickUntil([&] { return settled("LevelState"); }));
    EXPECT_EQ(audio.eventsStartingWith("playMusic").size(), 0u);
}

TEST_F(LevelStatePictureTest, TheLevelCompletePanelWithItsFullBarAndTheNewSkin)
{
    startLevel(1);
    platform::Random::Set(std::make_unique<FixedRandom>(0.5));
    Utils::Slot.gameVariables[GameSlot::VARIABLE_STREAK] = 3;
    tick(12);
    win();
    ASSERT_GT(ticksUntil([&] { return state()->wait_longer_counter > 0; }), 0);
    tick(10);
    // The card's cream, the bar's yellow at its far end, the badge's sun behind the new monster.
    const platform::Rect card = state()->levelCompletePanel->boundsIn(nullptr);
    const platform::Rect bar = find("bar")->boundsIn(nullptr);
    EXPECT_EQ(drawAndRead("complete.png", int(card.x + 30), int(card.y + card.height - 24)), 0xFFF4D6u);
    EXPECT_EQ(drawAndRead("complete.png", int(bar.x + bar.width * 73 / 118), int(bar.y + bar.height / 2)), 0xFFC93Cu);
    EXPECT_TRUE(find("skinUnlocked")->visible);
}

TEST_F(LevelStatePictureTest, TheRestartedLevelAfterAGameOver)
{
    startLevel(1);
    tick(12);
    level().GAME_OVER_FLAG = true;
    ASSERT_TRUE(tickUntil([&] { return settled("LevelState") && level().frames() > 0; }));
    // The HUD's plate, with no veil over it.
    EXPECT_EQ(drawAndRead("restarted.png", 86, 45), 0xFFF4D6u);
    EXPECT_EQ(panel(), "");
}

TEST_F(LevelStateTest, BackKeyIsAlwaysTakenByTheLevelScreen)
{
    startLevel();
    EXPECT_TRUE(stage->key(platform::Key::Back));
    EXPECT_TRUE(Utils::PauseOn);
    EXPECT_FALSE(stage->key(platform::Key::Space));
}

TEST_F(LevelStateTest, ALevelWithoutItsLayoutSaysSoAndTheBackKeyLeavesForTheTitle)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quakemor-no-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    LayoutLoader::SetDirectory(folder);
    startLevel(9);
    EXPECT_EQ(state()->level(), nullptr);
    EXPECT_NE(state()->error().find("level09.layout"), std::string::npos) << state()->error();
    EXPECT_EQ(Utils::CurrentLevel, 9);
    ASSERT_NE(state()->errorText(), nullptr);
    EXPECT_NE(state()->errorText()->text.find("could not be loaded"), std::string::npos);
    EXPECT_TRUE(stage->key(platform::Key::Back));
    tick();
    EXPECT_EQ(panel(), ""); // no pause panel over a level that is not there
    EXPECT_TRUE(tickUntil([&] { return settled("SplashState"); }));
    LayoutLoader::SetDirectory({});
    std::filesystem::remove_all(folder);
}

TEST_F(LevelStateTest, AnUnexpectedLevelNumberPlaysLevel1)
{
    startLevel(0);
    ASSERT_NE(state()->level(), nullptr) << state()->error();
    EXPECT_EQ(Utils::CurrentLevel, 1);
    EXPECT_EQ(state()->level()->levelNumber(), 1);
}

// A layout that is refused leaves no black screen: the screen says so, and back or a tap
// returns to the title with the store as it was.
TEST_F(LevelStateTest, ARefusedLayoutShowsItsMessageAndBackOrATapReturnsToTheTitle)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quakemor-bad-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "level01.layout") << "LevelStartScript x=0 y=0\nlegend\n B BrickSmallSquare1\nend\n"
                                                "building 0 x=0\nB\x1bq\nend\n";
    LayoutLoader::SetDirectory(folder);
    for (const bool byTap : {false, true}) {
        SCOPED_TRACE(byTap ? "tap" : "back key");
        startLevel(1);
        const std::string storedBefore = stored().dump();
        ASSERT_EQ(state()->level(), nullptr);
        EXPECT_EQ(state()->error(), (folder / "level01.layout").string() +
                                        ":6: unknown brick character '\\x1B' (not in a legend above)");
        ASSERT_NE(state()->errorText(), nullptr);
        EXPECT_NE(state()->errorText()->text.find("could not be loaded"), std::string::npos);
        EXPECT_NE(state()->errorText()->text.find("'\\x1B' (not in a legend"), std::string::npos);
        EXPECT_NE(state()->errorText()->parent(), nullptr);
        tick(10);
        if (byTap) {
            tap(400, 240);
        } else {
            stage->key(platform::Key::Back);
        }
        EXPECT_TRUE(tickUntil([&] { return settled("SplashState"); }));
        EXPECT_EQ(stored().dump(), storedBefore);
        MenuFixture::TearDown();
        MenuFixture::SetUp();
    }
    LayoutLoader::SetDirectory({});
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace quakemor
