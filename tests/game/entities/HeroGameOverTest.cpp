#include <filesystem>

#include "../GameFixture.h"
#include "entities/AnimationManager.h"
#include "entities/Hero.h"
#include "levels/LayoutLoader.h"
#include "levels/Level.h"
#include "states/LevelState.h"

namespace quakemor {
namespace {

// The whole game on a street whose wall hurts (tests/game/entities/layouts/level01.layout):
// the monster punches, loses its energy on the wall, dies, and the level starts again.
class HeroGameOverTest : public GameFixture {
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        LayoutLoader::SetDirectory(std::filesystem::path(QUAKEMOR_TEST_DIR) / "game" / "entities" / "layouts");
    }
    void TearDown() override
    {
        LayoutLoader::SetDirectory({});
        GameFixture::TearDown();
    }

    Level* level() { return game().levelState != nullptr ? game().levelState->level() : nullptr; }
};

TEST_F(HeroGameOverTest, PunchingAHurtingWallKillsTheMonsterAndTheLevelStartsAgainFromNoPoints)
{
    start();
    game().startLevel(1);
    ASSERT_NE(level(), nullptr);
    const Level* first = level();

    int ticks = 0;
    int pointsBeforeDeath = 0;
    while (!first->GAME_OVER_FLAG && ticks < 3000) {
        // A tap on the wall every 12 ticks (device pixels; the fist reaches as far as it can).
        if (ticks % 12 == 0 && ticks > 20) {
            tap(560, 160 + (ticks / 12 % 6) * 48);
        }
        tick();
        ++ticks;
        pointsBeforeDeath = Utils::PlayerPointsToReach;
    }
    ASSERT_TRUE(first->GAME_OVER_FLAG) << "still " << first->hero->ENERGY << " energy after " << ticks << " ticks";
    EXPECT_GT(pointsBeforeDeath, 0) << "the stone in front broke for points";
    EXPECT_EQ(first->hero->ENERGY, 0);
    EXPECT_EQ(first->hero->currentState, AnimationManager::IsGameOverState);

    // The level screen fades out and opens the same level again.
    int restartedAfter = 0;
    while (restartedAfter < 200 && (level() == nullptr || level()->GAME_OVER_FLAG)) {
        tick();
        ++restartedAfter;
    }
    ASSERT_NE(level(), nullptr);
    EXPECT_LT(restartedAfter, 200);
    EXPECT_LT(level()->frames(), 5) << "a new level";
    EXPECT_EQ(screen(), "LevelState");
    EXPECT_EQ(Utils::CurrentLevel, 1);
    EXPECT_EQ(Utils::PlayerPointsToReach, 0);
    EXPECT_EQ(level()->hero->ENERGY, 100);
    EXPECT_FALSE(level()->GAME_OVER_FLAG);
}

} // namespace
} // namespace quakemor
