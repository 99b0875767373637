/*
 * Checks the ending screen: how the player leaves it, which input it ignores, what it submits to
 * the achievement service and what it clears up. Tests reach it through the menu fixture, press
 * keys or the button, then tick the game until the next screen is there. Leaving goes through a
 * fade state, so a choice counts as taken once that fade exists, and later presses must not
 * replace it.
 */
#include "game/states/MenuFixture.h"

namespace quakemor {
namespace {

class GameEndStateTest : public MenuFixture {
protected:
    GameEndState& ending() { return *game().gameEndState; }
};

TEST_F(GameEndStateTest, ContinueHappensOnceByButtonOrSpace)
{
    const struct {
        const char* what;
        bool firstIsSpace, secondIsSpace;
    } rows[] = {{"button, space", false, true}, {"space, button", true, false}, {"space, space", true, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Each row restarts the fixture by hand, so the screen, fade and sounds of the previous
        // row are gone.
        TearDown();
        SetUp();
        toEnding();
        EXPECT_EQ(audio.musicPlaying(), "MusicMenu");
        audio.clearEvents();
        // Presses Space or looks the button up and clicks it, so one sequence serves every mix of
        // the two.
        const auto press = [&](bool space) {
            if (space) {
                stage->key(platform::Key::Space);
            } else {
                click(find("continueButton"));
            }
        };
        press(row.firstIsSpace);
        press(row.secondIsSpace);
        tick();
        const IState* fade = game().currentFadeState();
        ASSERT_NE(fade, nullptr);
        // A press during the fade must be ignored: the fade stays the same object and the confirm
        // sound has played only once.
        press(row.secondIsSpace);
        tick();
        EXPECT_EQ(game().currentFadeState(), fade);
        EXPECT_EQ(soundsPlayed(), std::vector<std::string>{"SoundConfirm"});
        ASSERT_TRUE(tickUntil([&] { return screen() != "GameEndState"; }, 3));
        EXPECT_EQ(screen(), "SplashState");
    }
}

TEST_F(GameEndStateTest, OtherKeysDoNothingAndBackIsNotTaken)
{
    toEnding();
    audio.clearEvents();
    EXPECT_FALSE(stage->key(platform::Key::Back)); // the platform's default action applies
    tap(400, 60);
    tick(5);
    EXPECT_FALSE(ending().readyToGetOut);
    EXPECT_EQ(game().currentFadeState(), nullptr);
    EXPECT_TRUE(soundsPlayed().empty());
}

// The service's list grows with each submission, so a second completion leaves two entries even
// though the achievement was already unlocked.
TEST_F(GameEndStateTest, EveryCompletionSubmitsTheLastAchievement)
{
    toEnding();
    EXPECT_EQ(service->unlocked(), std::vector<std::string>{AppSettings::achievementIds.at("quakemor_6")});
    stage->key(platform::Key::Space);
    ASSERT_TRUE(tickUntil([&] { return settled("SplashState"); }));
    tap(400, 240);
    ASSERT_TRUE(tickUntil([&] { return settled("LevelState"); }));
    endLevel(Game::CHOICE_ENDING);
    ASSERT_TRUE(tickUntil([&] { return settled("GameEndState"); }));
    EXPECT_EQ(service->unlocked().size(), 2u);
}

TEST_F(GameEndStateTest, APauseRequestLeftOverIsDropped)
{
    toLevelScreen();
    // Both flags are raised before the level ends and must be down by the time the ending screen
    // is current.
    Utils::PauseOn = true;
    Utils::KaijuOn = true;
    endLevel(Game::CHOICE_ENDING);
    ASSERT_TRUE(tickUntil([&] { return screen() == "GameEndState"; }));
    EXPECT_FALSE(Utils::PauseOn);
    EXPECT_FALSE(Utils::KaijuOn);
    // Nothing of the screen is left once it is gone.
    stage->key(platform::Key::Space);
    ASSERT_TRUE(tickUntil([&] { return settled("SplashState"); }));
    EXPECT_EQ(find("continueButton"), nullptr);
    EXPECT_EQ(Utils::rootMovie->numChildren(), 1);
}

} // namespace
} // namespace quakemor
