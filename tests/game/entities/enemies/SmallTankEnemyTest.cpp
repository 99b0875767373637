/*
 * Tests two things particular to the small tank: the lock on its gun when it is knocked off the
 * height where it settled, and the stepping of its tracks. The first runs whole frames in a newly
 * started level for each row. The second calls updateScreenPosition by itself with a velocity set
 * by hand, so no physics step alters the speed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "entities/enemies/SmallTankEnemy.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "game/entities/enemies/EnemyFixture.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {
namespace {

class SmallTankEnemyTest : public EnemyFixture {};

// A tank resting on the street has its body's origin 16 px above the ground line.
constexpr double RESTING_Y = 272;

TEST_F(SmallTankEnemyTest, ATankKnockedOffItsSettledHeightAfterItsThirtiethUpdateLocksItsGun)
{
    // The reference height is taken at the 30th update, so only a later knock can lock the gun,
    // and 4 px is still tolerated where 5 px is not. An earlier knock or fall leaves time to
    // settle first.
    const struct {
        const char* name;
        double startY;
        int knockBeforeUpdate; ///< 0: never knocked
        double knockPx;        ///< upward
        bool locked;
    } rows[] = {
        {"settled and left alone", RESTING_Y, 0, 0, false},
        {"knocked 5 px after its 30th update", RESTING_Y, 31, 5, true},
        {"knocked 4 px after its 30th update", RESTING_Y, 31, 4, false},
        {"knocked 5 px long before its 30th update", RESTING_Y, 10, 5, false},
        {"fallen 20 px onto the street before its 30th update", RESTING_Y - 20, 0, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        start();
        passStartDelay();
        SmallTankEnemy& tank = adopt<SmallTankEnemy>(600, row.startY, "e_0_tankStand");
        for (int update = 1; update <= 60; ++update) {
            if (update == row.knockBeforeUpdate) {
                // The y axis points down, so subtracting lifts the tank.
                const b2Vec2 at = tank.body->GetPosition();
                tank.body->SetTransform(b2Vec2(at.x, at.y - platform::toMetres(row.knockPx)), 0.0f);
            }
            frames(1);
            if (update == 30) {
                // The counter reads -1 once the height has been taken.
                EXPECT_EQ(tank.positionCounter, -1);
                EXPECT_NEAR(tank.refYPosition, RESTING_Y, 1.0);
            }
        }
        EXPECT_EQ(tank.LOCK_SHOOTING, row.locked);
        const int fired = level->enemyBulletsManager->bulletsFired;
        tank.shootPrimary();
        tank.shootSecondary();
        // An unlocked tank fires one missile from each hook.
        EXPECT_EQ(level->enemyBulletsManager->bulletsFired - fired, row.locked ? 0 : 2);
    }
}

TEST_F(SmallTankEnemyTest, TracksStepWithTheBodysSpeedOnlyWhileTheTankIsIntact)
{
    start();
    auto tank = Enemy::Make<SmallTankEnemy>(*level, 600, RESTING_Y, nullptr);
    auto tracks = [&] { return tank->entitySprite->clip("gfxHandle")->clip("gfxHandle"); };
    const auto drive = [&](float speed, int updates) {
        std::vector<int> shown;
        for (int i = 0; i < updates; ++i) {
            tank->body->SetLinearVelocity(b2Vec2(speed, 0.0f));
            tank->updateScreenPosition(*level->camera);
            shown.push_back(tracks()->currentFrame());
            EXPECT_FALSE(tracks()->isPlaying());
        }
        return shown;
    };
    // A counter of 0 shows as frame 8, as the frames wrap round.
    EXPECT_EQ(drive(0.0f, 2), (std::vector<int>{8, 8})) << "a still tank";
    tank->walkingCounter = 0;
    EXPECT_EQ(drive(1.0f, 10), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2}));
    // Each call carries on from the last: from 2 the tracks go back to 1, then 0, shown as 8, then
    // 7.
    EXPECT_EQ(drive(-1.0f, 3), (std::vector<int>{1, 8, 7}));
    EXPECT_EQ(drive(0.4f, 2), (std::vector<int>{7, 8})) << "7.4, then 7.8 rounded";

    tank->fallingAnimation();
    const double counter = tank->walkingCounter;
    // This speed would move intact tracks.
    tank->body->SetLinearVelocity(b2Vec2(2.0f, 0.0f));
    tank->updateScreenPosition(*level->camera);
    EXPECT_DOUBLE_EQ(tank->walkingCounter, counter) << "the hit pose has no tracks to step";
}

} // namespace
} // namespace quakemor
