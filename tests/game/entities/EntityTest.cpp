/*
 * Checks an entity against a small clip catalogue held in a string, so the nesting of its clips is
 * known exactly. Each test starts with that catalogue freshly loaded and builds its own entity,
 * with a nested clip hung on it where drawing or pausing matters. The depth decides what is
 * touched: the position goes to the outermost clip, the mirroring to the art inside it, and a
 * pause to the animation inside that.
 */
#include <gtest/gtest.h>

#include "entities/Entity.h"
#include "levels/Camera.h"
#include "platform/art/ArtCatalogue.h"

namespace quakemor {
namespace {

// A clip nested as actors are: the placed clip, its art, the art's running animation.
const char* NESTED = R"({
  "TestRun": { "frames": 8 },
  "TestArt": { "layers": [ { "clip": "TestRun", "name": "gfxHandle" } ] },
  "TestActor": { "layers": [ { "clip": "TestArt", "name": "gfxHandle" } ] }
})";

class EntityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The catalogue is reached through static calls and outlives a test, so it is emptied both
        // before loading and after the test.
        platform::ArtCatalogue::Clear();
        ASSERT_EQ(platform::ArtCatalogue::LoadText(NESTED, "test.json", "."), "");
    }
    void TearDown() override { platform::ArtCatalogue::Clear(); }
};

TEST_F(EntityTest, StartsAtItsPointWithTheBaseDefaults)
{
    Entity entity(nullptr, 12.5, -3);
    EXPECT_EQ(entity.xPos, 12.5);
    EXPECT_EQ(entity.originalXPos, 12.5);
    EXPECT_EQ(entity.yPos, -3);
    EXPECT_EQ(entity.originalYPos, -3);
    EXPECT_EQ(entity.xVel, 0);
    EXPECT_EQ(entity.yVel, 0);
    EXPECT_EQ(entity.xFriction, 0.89);
    EXPECT_EQ(entity.yFriction, 0.98);
    EXPECT_TRUE(entity.facingRight);
    EXPECT_EQ(entity.animationManager, nullptr);
    EXPECT_EQ(entity.HEIGHT, 0);
    EXPECT_EQ(entity.entitySprite, nullptr);
    entity.stopSprite(); // no clip: nothing to pause
    entity.playSprite();
}

TEST_F(EntityTest, DrawPassTruncatesTowardZeroAndMirrorsTheArtByFacing)
{
    Camera camera(nullptr, 0, 0);
    camera.xPos = 100;
    camera.yPos = 50;
    Entity entity(nullptr, 0, 0);
    entity.entitySprite = platform::ArtCatalogue::Create("TestActor");
    struct Case {
        double x, y;
        bool facingRight;
        double drawnX, drawnY, artScale;
    };
    // The offset from the camera loses its fraction: 110.9 - 100 = 10.9 is drawn at 10, and 90.5 -
    // 100 = -9.5 at -9, where rounding down would give -10. Facing right gives the art a
    // horizontal scale of -1, facing left 1.
    const std::vector<Case> cases = {
        {99.4, 50, true, 0, 0, -1}, // -0.6 from the camera is drawn at 0
        {110.9, 62.99, false, 10, 12, 1},
        {90.5, 40.5, false, -9, -9, 1},
    };
    for (const Case& c : cases) {
        entity.xPos = c.x;
        entity.yPos = c.y;
        entity.facingRight = c.facingRight;
        entity.updateScreenPosition(camera);
        EXPECT_EQ(entity.entitySprite->x, c.drawnX) << c.x;
        EXPECT_EQ(entity.entitySprite->y, c.drawnY) << c.y;
        EXPECT_EQ(entity.entitySprite->clip("gfxHandle")->scaleX, c.artScale);
    }
}

TEST_F(EntityTest, PauseStopsAndResumesOnlyTheRunningAnimation)
{
    Entity entity(nullptr, 0, 0);
    entity.entitySprite = platform::ArtCatalogue::Create("TestActor");
    const platform::ClipPtr art = entity.entitySprite->clip("gfxHandle");
    const platform::ClipPtr running = entity.runningAnimation();
    ASSERT_NE(running, nullptr);
    // Two lookups of the same name lead from the placed clip to the animation, and both ways must
    // end in the same object.
    EXPECT_EQ(running, art->clip("gfxHandle"));
    entity.stopSprite();
    EXPECT_FALSE(running->isPlaying());
    EXPECT_TRUE(entity.entitySprite->isPlaying());
    EXPECT_TRUE(art->isPlaying());
    entity.playSprite();
    EXPECT_TRUE(running->isPlaying());
}

} // namespace
} // namespace quakemor
