/*
 * Checks which backdrop clip a level gets, that its art is large enough, and how it follows the
 * camera. The clip name comes from the level number, the manager puts that clip at the bottom of
 * the game panel, and updateScreenPosition shifts it from the camera's position.
 */
#include <gtest/gtest.h>

#include "../LevelFixture.h"
#include "levels/Camera.h"
#include "levels/backgrounds/BackgroundManager.h"

namespace quakemor {
namespace {

// Levels 3 and 4 share a clip, as do 7 and 10, and 12 and 15; the out-of-range 0 and 16 fall back
// to the first one.
TEST(BackgroundTest, ClipByLevelNumber)
{
    const std::vector<std::pair<int, const char*>> cases = {
        {1, "Map1Background"},  {2, "Map2Background"},   {3, "Map3Background"},   {4, "Map3Background"},
        {5, "Map5Background"},  {6, "Map6Background"},   {7, "Map7Background"},   {10, "Map7Background"},
        {11, "Map11Background"}, {12, "Map12Background"}, {15, "Map12Background"}, {0, "Map1Background"},
        {16, "Map1Background"},
    };
    for (const auto& [level, clip] : cases) {
        EXPECT_EQ(Background::ClipFor(level), clip) << level;
    }
}

class BackgroundManagerTest : public LevelFixture {};

// Layouts may run 8192 px wide and 400 px high; at half speed on the widest logical screen
// (533 units) the backdrop must reach (8192 + 533) / 2.
TEST_F(BackgroundManagerTest, EveryLevelsBackdropCoversTheLongestLevel)
{
    for (int levelNumber = 1; levelNumber <= 15; ++levelNumber) {
        const std::string_view name = Background::ClipFor(levelNumber);
        ASSERT_TRUE(platform::ArtCatalogue::Has(name)) << name;
        const platform::Rect bounds = platform::ArtCatalogue::Create(name)->localBounds();
        EXPECT_EQ(bounds.x, 0) << name;
        EXPECT_EQ(bounds.y, 0) << name;
        // With the camera at its right end the backdrop has moved (8192 - 533) / 2 = 3829.5 to the
        // left, and 533 more must still be visible: 4362.5 in all.
        EXPECT_GE(bounds.width, (8192 + 533) / 2.0) << name;
        // Vertically the backdrop moves at the camera's full speed, so it needs the whole 400 px
        // and not half.
        EXPECT_GE(bounds.height, 400) << name;
    }
}

TEST_F(BackgroundManagerTest, LiesBeneathTheWorldAndMovesAtHalfTheCamerasSpeed)
{
    build(4, plainLayout());
    const Background& backdrop = *level->backgroundManager->currentBackground;
    EXPECT_EQ(backdrop.bg->className(), "Map3Background");
    EXPECT_EQ(Utils::gamePanel->getChildAt(0), backdrop.bg);

    struct Case {
        double cameraX, cameraY, x, y;
    };
    for (const Case& c : std::vector<Case>{{200, 40, -100, -40}, {201, 40, -100.5, -40}}) {
        level->camera->xPos = c.cameraX;
        level->camera->yPos = c.cameraY;
        level->backgroundManager->updateScreenPosition(*level->camera);
        EXPECT_EQ(backdrop.bg->x, c.x);
        EXPECT_EQ(backdrop.bg->y, c.y);
    }

    level->backgroundManager->destroyBackgroundManager();
    EXPECT_EQ(Utils::gamePanel->numChildren(), 2); // backWorld and world remain
}

} // namespace
} // namespace quakemor
