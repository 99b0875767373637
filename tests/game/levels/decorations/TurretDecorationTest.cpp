/*
 * Checks when the turret decoration sweeps its cannon, when it fires and what makes it stop. The
 * timing tests call the turret's own update directly, so its counters advance without a physics
 * step; the damage test also runs whole level frames, to let the freed body fall. shootCounter
 * times the wait and the pause, sinCounter holds the phase of the sweep and bulletCounter spaces
 * the shots. Expected cannon angles come from one helper, sweepAngle, so a change to the speed or
 * width of the sweep has to be made there too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "DecorationsFixture.h"
#include "levels/decorations/TurretDecoration.h"

namespace quakemor {
namespace {

// A turret on the house's top row at (392, 200), stepped update by update with nothing else
// of the level running; the view's left edge at x 100 puts it inside the firing window.
class TurretDecorationTest : public DecorationsFixture {
protected:
    // The house comes first and the camera is placed after it. With the camera at 100 the turret
    // is 392 - 100 = 292 px into the view, inside the window's line at 320.
    void SetUp() override
    {
        DecorationsFixture::SetUp();
        buildHouse("TurretEnemySprite x=392 y=200\n");
        level->camera->xPos = 100;
    }

    TurretDecoration& turret() const { return made<TurretDecoration>(0); }
    double cannonAngle() const { return turret().levelDecorationSprite->clip("cannon")->rotation; }

    void updates(int count)
    {
        for (int i = 0; i < count; ++i) turret().update();
    }

    // The cannon's expected angle in degrees: the phase grows by 0.1 radian per sweep update and
    // swings 20 degrees either way. Sweep update 1 already has phase 0.1, and update 5 gives 20 *
    // sin(0.5), about 9.59.
    static double sweepAngle(int sweepUpdate) { return 20.0 * std::sin(0.1 * sweepUpdate); }
};

TEST_F(TurretDecorationTest, ItWaits30UpdatesThenSweepsFiringEveryFifthSweepUpdateThenPausesAndSweepsAgain)
{
    ScriptedRandom::Script({0.5}); // the pause after the first sweep: 75 updates more
    struct Row {
        int update;
        int shootCounter;
        double cannon; ///< degrees
        int shots;     ///< so far
    };
    const Row rows[] = {
        {1, 1, 0, 0},
        {30, 30, 0, 0},
        {31, 31, sweepAngle(1), 0}, // the first sweep begins
        {34, 34, sweepAngle(4), 0},
        {35, 35, sweepAngle(5), 1},
        {40, 40, sweepAngle(10), 2},
        {92, 92, sweepAngle(62), 12},
        {93, -75, sweepAngle(63), 12}, // the phase passes 2 pi: the pause begins
        {94, -74, sweepAngle(63), 12}, // the cannon keeps its last angle
        {198, 30, sweepAngle(63), 12},
        {199, 31, sweepAngle(1), 12}, // the next sweep starts again at phase 0.1
        {200, 32, sweepAngle(2), 13}, // the bullet counter ran on across the pause
    };
    int done = 0;
    for (const Row& row : rows) {
        // Rows hold absolute update numbers, so only the difference is run. They must stay in
        // ascending order: a smaller number would run nothing and compare the wrong moment.
        updates(row.update - done);
        done = row.update;
        EXPECT_EQ(turret().shootCounter, row.shootCounter) << "update " << row.update;
        EXPECT_NEAR(cannonAngle(), row.cannon, 1e-9) << "update " << row.update;
        EXPECT_EQ(bulletsFired(), row.shots) << "update " << row.update;
    }
}

TEST_F(TurretDecorationTest, ItsBulletsSpinAwayAlongTheBarrelFromEightPxOut)
{
    // 30 updates of waiting and 5 of sweeping, the earliest moment at which a shot exists.
    updates(35);
    ASSERT_EQ(bulletsFired(), 1);
    const EnemyBullet& bullet = lastBullet();
    const double tilt = sweepAngle(5) * std::numbers::pi / 180.0; // the muzzle up by this
    EXPECT_EQ(bullet.kind, BulletKind::Spinning);
    // The barrel points left and y grows downward, so a positive tilt of about 9.59 degrees takes
    // both the offset and the velocity left and up.
    EXPECT_NEAR(bullet.xPos, 392 - 8 * std::cos(tilt), 1e-9);
    EXPECT_NEAR(bullet.yPos, 200 - 8 * std::sin(tilt), 1e-9);
    EXPECT_NEAR(bullet.xVel, -4 * std::cos(tilt), 1e-9);
    EXPECT_NEAR(bullet.yVel, -4 * std::sin(tilt), 1e-9);
    EXPECT_DOUBLE_EQ(bullet.friction, 1.0);
}

TEST_F(TurretDecorationTest, BeyondTheWindowItWaitsWithItsCountersAndASweepLeavingItRestartsItsPhase)
{
    level->camera->xPos = 72; // the turret stands exactly on the window's line: outside
    updates(40);
    EXPECT_EQ(turret().shootCounter, 0);
    EXPECT_EQ(bulletsFired(), 0);

    // Half a pixel is enough: 392 - 72.5 = 319.5 falls short of 320. The 40 updates outside
    // counted for nothing, so the full wait of 30 starts here.
    level->camera->xPos = 72.5;
    updates(30);
    EXPECT_DOUBLE_EQ(cannonAngle(), 0);
    updates(3);
    EXPECT_NEAR(cannonAngle(), sweepAngle(3), 1e-9) << "the first sweep began on the 31st update inside";

    level->camera->xPos = 72;
    // Five updates outside would have been enough for a shot had the sweep gone on. The counters
    // stay at 33 and 3, and the cannon keeps the angle it had.
    updates(5);
    EXPECT_EQ(turret().sinCounter, 0.0);
    EXPECT_EQ(turret().shootCounter, 33) << "only the phase is reset";
    EXPECT_EQ(turret().bulletCounter, 3);
    EXPECT_NEAR(cannonAngle(), sweepAngle(3), 1e-9);
}

TEST_F(TurretDecorationTest, TurnedTenDegreesOrShiftedFivePxItStopsForGoodEvenIfItSettlesBack)
{
    struct Case {
        const char* what;
        double dx;
        double dy;
        double degrees;
        bool stops;
    };
    const Case cases[] = {
        {"turned 9.45 degrees", 0, 0, 9.45, false},
        {"turned 9.55 degrees: 10 once rounded", 0, 0, 9.55, true},
        {"turned -9.45 degrees", 0, 0, -9.45, false},
        {"turned -9.55 degrees", 0, 0, -9.55, true},
        {"4.99 px to the right", 4.99, 0, 0, false},
        {"5.01 px to the left", -5.01, 0, 0, true},
        {"4.99 px up", 0, -4.99, 0, false},
        {"5.01 px down", 0, 5.01, 0, true},
    };
    for (const Case& c : cases) {
        // A stopped turret never starts again, so each case needs a fresh one. The body is fetched
        // after the rebuild because the earlier one is gone.
        TearDown();
        SetUp();
        b2Body& body = *turret().body;
        const b2Vec2 welded = body.GetPosition();
        body.SetTransform(welded + platform::toMetres(platform::Point{c.dx, c.dy}),
                          static_cast<float>(c.degrees * std::numbers::pi / 180.0));
        updates(35);
        EXPECT_EQ(turret().DO_NOT_CHECK, c.stops) << c.what;
        EXPECT_EQ(bulletsFired(), c.stops ? 0 : 1) << c.what;

        body.SetTransform(welded, 0);
        // Back in its welded pose, a turret that had stopped must still have no shot after 100
        // more updates.
        updates(100);
        EXPECT_EQ(bulletsFired() == 0, c.stops) << c.what << ": settled back";
    }
}

TEST_F(TurretDecorationTest, KnockedOffItShowsItsDamagedLookAndFiresOnUntilItsBodyMoves)
{
    Brick* brick = turret().brick;
    ASSERT_NE(brick, nullptr);
    brick->bigDamage();
    const platform::ClipPtr look = turret().levelDecorationSprite->clip("gfxHandle");
    EXPECT_EQ(look->currentFrame(), TurretDecoration::DAMAGED_FRAME);
    EXPECT_FALSE(look->isPlaying());
    // A pause and resume plays the sprites again, which must not set the damaged frame running.
    level->stopAllSprites();
    level->playAllSprites();
    EXPECT_EQ(look->currentFrame(), TurretDecoration::DAMAGED_FRAME) << "a resume does not mend it";
    EXPECT_FALSE(look->isPlaying());

    updates(3);
    EXPECT_EQ(turret().shootCounter, 3) << "the damage alone does not stop it";
    frames(15); // the freed body falls
    EXPECT_TRUE(turret().DO_NOT_CHECK);
}

TEST_F(TurretDecorationTest, ThePauseStopsAndTheResumePlaysItsIdleLook)
{
    const platform::ClipPtr look = turret().levelDecorationSprite->clip("gfxHandle");
    EXPECT_TRUE(look->isPlaying());
    level->stopAllSprites();
    EXPECT_FALSE(look->isPlaying());
    level->playAllSprites();
    EXPECT_TRUE(look->isPlaying());
}

} // namespace
} // namespace quakemor
