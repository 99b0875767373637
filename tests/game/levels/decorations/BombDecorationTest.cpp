/*
 * Tests the bomb decoration's blink and its burst. The blink is followed by stepping the bomb
 * alone and comparing its clip frame and colour flag with the update count. The burst is tested by
 * placing the clip by hand, damaging the brick behind it and reading the shots from the level's
 * bullet pool, since the outcome depends on both the colour and the drawn position. The last test
 * runs whole frames after a burst to show that the house loses no brick.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DecorationsFixture.h"
#include "levels/decorations/BombDecoration.h"
#include "levels/destructions/ExplosionsManager.h"

namespace quakemor {
namespace {

// A bomb on the house's metal brick at (344, 216), stepped update by update with nothing else
// of the level running. Its first green spell is shortened by int(216 / 8) = 27 updates, and
// its first update came in the frame that made it.
class BombDecorationTest : public DecorationsFixture {
protected:
    void SetUp() override
    {
        DecorationsFixture::SetUp();
        buildHouse("BombDecorationSprite x=344 y=216\n");
    }

    BombDecoration& bomb() const { return made<BombDecoration>(0); }
    int frame() const { return bomb().levelDecorationSprite->currentFrame(); }

    void updates(int count)
    {
        for (int i = 0; i < count; ++i) bomb().update();
    }
};

TEST_F(BombDecorationTest, ItBlinks61UpdatesGreenAnd41RedFromItsMakingOnScreenOrNot)
{
    level->camera->xPos = 2000; // far past it: the blink does not care
    EXPECT_EQ(bomb().counter1, 27 + 1);
    EXPECT_EQ(frame(), BombDecoration::GREEN_FRAME);
    struct Row {
        int update;
        int frame;
    };
    // The counter stands at 27 + n after update n, so it is 60 at update 33 and reaches 61 at 34,
    // the first red one. Red then covers 34 to 74, 41 updates, and the full green spell 75 to 135,
    // 61 updates.
    const Row rows[] = {{2, 1}, {33, 1}, {34, 2}, {74, 2}, {75, 1}, {135, 1}, {136, 2}}; // updates of its life
    int done = 1;
    for (const Row& row : rows) {
        updates(row.update - done);
        done = row.update;
        EXPECT_EQ(frame(), row.frame) << "update " << row.update;
        EXPECT_EQ(bomb().IS_GREEN, row.frame == BombDecoration::GREEN_FRAME) << "update " << row.update;
    }
    const platform::ClipPtr blink = bomb().levelDecorationSprite->clip("gfxHandle");
    EXPECT_EQ(blink->currentFrame(), 1) << "the blink starts over at each change";
    EXPECT_TRUE(blink->isPlaying());
    level->stopAllSprites();
    EXPECT_FALSE(blink->isPlaying());
    level->playAllSprites();
    EXPECT_TRUE(blink->isPlaying());
}

TEST_F(BombDecorationTest, KnockedOffWhileRedAndDrawnInsideTheViewItBurstsIntoThreeClusterBullets)
{
    struct Case {
        const char* what;
        bool red;
        platform::Point drawnAt; ///< where the last draw put its clip
        bool bursts;
    };
    // An edge counts as outside: x must lie strictly between 0 and 320 and y between 0 and 240, so
    // a clip still at (0, 0) does not burst.
    const Case cases[] = {
        {"red on screen", true, {100, 100}, true},
        {"green on screen", false, {100, 100}, false},
        {"red just inside the far corner", true, {319.9, 239.9}, true},
        {"red on the left edge", true, {0, 100}, false},
        {"red on the right edge", true, {320, 100}, false},
        {"red on the top edge", true, {100, 0}, false},
        {"red on the bottom edge", true, {100, 240}, false},
        {"red and never drawn", true, {0, 0}, false},
    };
    for (const Case& c : cases) {
        // Each case needs an unspent bomb, so the level is torn down and built again.
        TearDown();
        SetUp();
        if (c.red) updates(33); // red
        ASSERT_EQ(frame(), c.red ? BombDecoration::RED_FRAME : BombDecoration::GREEN_FRAME);
        bomb().levelDecorationSprite->x = c.drawnAt.x;
        bomb().levelDecorationSprite->y = c.drawnAt.y;
        const platform::Point centre = origin(bomb());

        ScriptedRandom::Script({0.25}); // the release's push
        bomb().brick->bigDamage();
        EXPECT_EQ(frame(), BombDecoration::SPENT_FRAME) << c.what;
        EXPECT_EQ(bulletsFired(), c.bursts ? 3 : 0) << c.what;
        EXPECT_EQ(level->camera->verShakeTime, c.bursts) << c.what;
        if (c.bursts) {
            const EnemyBulletsManager& pool = *level->enemyBulletsManager;
            // Speed 8 at angles 0, 120 and 240 degrees as (8 sin a, 8 cos a): at 120 degrees that
            // is about (6.93, -4).
            const double expected[3][2] = {{0, 8}, {8 * std::sin(2 * std::numbers::pi / 3), -4}, {-8 * std::sin(2 * std::numbers::pi / 3), -4}};
            for (int k = 0; k < 3; ++k) {
                // lastUsedBullet is one past the newest shot, so the three sit at offsets -3 to
                // -1. There is no wrap-around here, which holds only while the pool has not yet
                // started over.
                const EnemyBullet& bullet = pool.bullets[static_cast<std::size_t>(pool.lastUsedBullet - 3 + k)];
                EXPECT_EQ(bullet.kind, BulletKind::Cluster);
                EXPECT_DOUBLE_EQ(bullet.xPos, centre.x) << "from the body's centre";
                EXPECT_DOUBLE_EQ(bullet.yPos, centre.y);
                EXPECT_NEAR(bullet.xVel, expected[k][0], 1e-9) << k;
                EXPECT_NEAR(bullet.yVel, expected[k][1], 1e-9) << k;
            }
        }
        // Longer than a full cycle of 61 + 41 updates, so a blink that went on would show.
        updates(200);
        EXPECT_EQ(frame(), BombDecoration::SPENT_FRAME) << c.what << ": spent for good";
    }
}

TEST_F(BombDecorationTest, TheBurstBreaksNoBrick)
{
    updates(33); // red
    bomb().levelDecorationSprite->x = 100;
    bomb().levelDecorationSprite->y = 100;
    // The brick hit below is metal and takes no damage itself, so the count has to stay the same.
    const int bricks = level->buildingsManager->bricksAlive();
    bomb().brick->bigDamage();
    ASSERT_EQ(bulletsFired(), 3);
    EXPECT_TRUE(level->explosionsManager->explosions.empty()) << "no explosion queued";
    frames(2);
    EXPECT_EQ(level->buildingsManager->bricksAlive(), bricks);
}

} // namespace
} // namespace quakemor
