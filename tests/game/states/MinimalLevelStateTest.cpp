#include <gtest/gtest.h>

#include "game/GameFixture.h"
#include "levels/Level.h"
#include "states/MinimalLevelState.h"

namespace quakemor {
namespace {

class MinimalLevelStateTest : public GameFixture {};

TEST_F(MinimalLevelStateTest, RunsTheCurrentLevelUnlessPausedAndTearsItDown)
{
    start();
    game().startLevel(0); // out of range: the level screen clamps it
    MinimalLevelState* state = game().levelState;
    ASSERT_NE(state, nullptr);
    ASSERT_NE(state->level(), nullptr) << state->error();
    EXPECT_EQ(Utils::CurrentLevel, 1);
    EXPECT_EQ(state->level()->levelNumber(), 1);

    tick();
    EXPECT_EQ(state->level()->frames(), 1);
    Utils::PauseOn = true;
    tick();
    Utils::PauseOn = false;
    Utils::KaijuOn = true;
    tick();
    Utils::KaijuOn = false;
    EXPECT_EQ(state->level()->frames(), 1);

    // The back key leaves for the title behind the white fade; the level goes with the screen.
    EXPECT_TRUE(stage->key(platform::Key::Back));
    EXPECT_TRUE(state->levelEnd);
    EXPECT_EQ(state->choice, Game::CHOICE_TITLE);
    tick(3);
    EXPECT_EQ(screen(), "SplashState");
    EXPECT_EQ(game().levelState, nullptr);
    EXPECT_EQ(Utils::m_world, nullptr);
    EXPECT_EQ(Utils::gameMovie, nullptr);
}

} // namespace
} // namespace quakemor
