#include <gtest/gtest.h>

#include "DecorationsFixture.h"
#include "levels/decorations/GruntPistolDecoration.h"

namespace quakemor {
namespace {

// A soldier on the house's top row at (392, 200), made in a view whose left edge at x 100 puts
// it inside the firing window, then stepped update by update with nothing else of the level
// running. Its first update came in the frame that made it.
class GruntPistolDecorationTest : public DecorationsFixture {
protected:
    void SetUp() override
    {
        DecorationsFixture::SetUp();
        buildHouse("GruntPistolEnemySprite x=392 y=200\n", HOUSE, 100.0);
        level->camera->xPos = 100;
    }

    GruntPistolDecoration& soldier() const { return made<GruntPistolDecoration>(0); }
    platform::ClipPtr pose() const { return soldier().levelDecorationSprite->clip("gfxHandle"); }
    platform::ClipPtr animation() const { return pose()->clip("gfxHandle"); }
    int poseFrame() const { return pose()->currentFrame(); }

    void updates(int count)
    {
        for (int i = 0; i < count; ++i) soldier().update();
    }

    /// Updates until a shot begins; how many that took, or 0 when none began within `most`.
    int updatesToShot(int most)
    {
        for (int i = 1; i <= most; ++i) {
            soldier().update();
            if (poseFrame() == GruntPistolDecoration::SHOOTING_FRAME) return i;
        }
        return 0;
    }
};

TEST_F(GruntPistolDecorationTest, MadeInsideTheWindowItShootsAtOnceAndThenEvery27Updates)
{
    struct Row {
        int update; ///< of its life
        int frame;
        int shots; ///< so far
    };
    const Row rows[] = {
        {1, 2, 0},  {11, 2, 0}, {12, 2, 1}, // the bullet 11 updates into the shot
        {26, 2, 1}, {27, 1, 1},             // waiting again 26 updates after it began
        {28, 2, 1}, {38, 2, 1}, {39, 2, 2}, {54, 1, 2}, {55, 2, 2}, {66, 2, 3},
    };
    int done = 1;
    for (const Row& row : rows) {
        updates(row.update - done);
        done = row.update;
        EXPECT_EQ(poseFrame(), row.frame) << "update " << row.update;
        EXPECT_EQ(bulletsFired(), row.shots) << "update " << row.update;
        if (row.update == 1) {
            EXPECT_EQ(animation()->currentFrame(), GruntPistolDecoration::SHOT_FROM) << "the shot plays from frame 2";
            EXPECT_TRUE(animation()->isPlaying());
        }
        if (row.update == 12) {
            const EnemyBullet& bullet = lastBullet();
            EXPECT_EQ(bullet.kind, BulletKind::Small);
            EXPECT_DOUBLE_EQ(bullet.xPos, 392 - 16);
            EXPECT_DOUBLE_EQ(bullet.yPos, 200);
            EXPECT_DOUBLE_EQ(bullet.xVel, -4);
            EXPECT_DOUBLE_EQ(bullet.yVel, 0);
        }
    }
}

TEST_F(GruntPistolDecorationTest, MadeOutsideTheWindowItShootsAfterTheWaitItsLastResetDrew)
{
    struct Case {
        double random;
        int firstShot; ///< updates inside the window
    };
    const Case cases[] = {{0.4, 12}, {0.0, 1}, {0.99, 29}};
    for (const Case& c : cases) {
        TearDown();
        DecorationsFixture::SetUp();
        buildHouse("GruntPistolEnemySprite x=392 y=200\n"); // made with the view at 0: outside
        level->camera->xPos = 72; // the soldier stands on the window's line: outside
        ScriptedRandom::Script({0.7, 0.7, c.random});
        updates(3);
        EXPECT_EQ(soldier().shootNextTime, static_cast<int>(c.random * 30));
        EXPECT_EQ(poseFrame(), GruntPistolDecoration::WAITING_FRAME);
        EXPECT_EQ(bulletsFired(), 0);
        level->camera->xPos = 80;
        EXPECT_EQ(updatesToShot(40), c.firstShot) << c.random;
    }
}

TEST_F(GruntPistolDecorationTest, DisturbedItWaitsForGoodAndAShotUnderWayIsCutOff)
{
    updates(9); // 9 updates into its first shot
    ASSERT_EQ(poseFrame(), GruntPistolDecoration::SHOOTING_FRAME);
    b2Body& body = *soldier().body;
    body.SetTransform(body.GetPosition() + platform::toMetres(platform::Point{0, 6}), 0);
    updates(1);
    EXPECT_TRUE(soldier().DO_NOT_CHECK);
    EXPECT_EQ(poseFrame(), GruntPistolDecoration::WAITING_FRAME) << "still bound: waiting";
    updates(60);
    EXPECT_EQ(bulletsFired(), 0) << "the cut-off shot fired nothing";
    EXPECT_EQ(poseFrame(), GruntPistolDecoration::WAITING_FRAME);

    soldier().brick->destroyBrick(); // gone without a hit, as the teardown of a loose piece takes it
    updates(1);
    EXPECT_EQ(poseFrame(), GruntPistolDecoration::KNOCKED_FRAME) << "no longer bound";
}

TEST_F(GruntPistolDecorationTest, KnockedOffItFallsAndThePauseLeavesItsFallAloneOnceItRests)
{
    soldier().brick->bigDamage();
    EXPECT_EQ(poseFrame(), GruntPistolDecoration::KNOCKED_FRAME);
    EXPECT_FALSE(pose()->isPlaying());
    ASSERT_TRUE(animation()->isPlaying());
    stage->advanceClips();
    level->stopAllSprites();
    EXPECT_FALSE(animation()->isPlaying()) << "still falling: the pause stops it";
    level->playAllSprites();
    EXPECT_TRUE(animation()->isPlaying());

    for (int i = 0; i < 20; ++i) stage->advanceClips();
    ASSERT_EQ(animation()->currentFrame(), GruntPistolDecoration::KNOCKED_REST);
    ASSERT_FALSE(animation()->isPlaying());
    level->stopAllSprites();
    level->playAllSprites();
    EXPECT_FALSE(animation()->isPlaying()) << "at rest the resume leaves it lying";
    EXPECT_EQ(animation()->currentFrame(), GruntPistolDecoration::KNOCKED_REST);
}

} // namespace
} // namespace quakemor
