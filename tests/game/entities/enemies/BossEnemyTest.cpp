#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "entities/AnimationManager.h"
#include "entities/enemies/BossEnemy.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "game/entities/enemies/EnemyFixture.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {
namespace {

class BossEnemyTest : public EnemyFixture {
protected:
    /// The boss as the last level's trigger brings it, after the start delay.
    BossEnemy& enterBoss()
    {
        start();
        passStartDelay();
        roster().createLastBoss();
        return static_cast<BossEnemy&>(*roster().enemies.back());
    }

    int flies() { return roster().spawnedByKind["FlyEnemy"]; }

    /// Lets the flies go as soon as they are launched, so every bullet counted is the boss's.
    void dropFlies()
    {
        for (auto& enemy : roster().enemies) {
            if (enemy && !enemy->isBoss()) enemy.reset();
        }
    }

    /// A hurt reported by the physics step after `frames` more updates, then the update that takes it.
    void hurtAfter(BossEnemy& boss, int updates)
    {
        frames(updates);
        boss.hurtBoss();
        frames(1);
    }
};

TEST_F(BossEnemyTest, EntersFromTheRightThenAlternatesVolleysAndLaunchesEvery154Updates)
{
    BossEnemy& boss = enterBoss();
    const double cameraX = level->camera->x();
    EXPECT_DOUBLE_EQ(boss.xPos, cameraX + Utils::WIDTH);
    EXPECT_DOUBLE_EQ(boss.yPos, BossEnemy::BIRTH_Y);
    EXPECT_EQ(boss.eData, nullptr);
    EXPECT_EQ(boss.behaviour, nullptr);

    // Updates counted from the boss's first: it moves 1 px a frame from x + 400 to x + 242.
    int arrival = 0;
    std::vector<int> volleys;
    std::vector<int> launches;
    for (int update = 1; update <= 400; ++update) {
        const int fired = level->enemyBulletsManager->bulletsFired;
        const int launched = flies();
        frames(1);
        dropFlies();
        if (arrival == 0 && !boss.IS_ENTERING_STATE) {
            arrival = update;
            EXPECT_DOUBLE_EQ(boss.xPos, cameraX + BossEnemy::HOME_FROM_LEFT);
        }
        if (level->enemyBulletsManager->bulletsFired > fired) {
            volleys.push_back(update);
            EXPECT_EQ(level->enemyBulletsManager->bulletsFired - fired, 1) << "one fast bullet while unhurt";
        }
        if (flies() > launched) launches.push_back(update);
        ASSERT_DOUBLE_EQ(level->camera->x(), cameraX);
    }
    EXPECT_EQ(arrival, 159);
    // Wait 11, the volley on the laser's 9th update, the fly 52 updates later, then every 154.
    EXPECT_EQ(volleys, (std::vector<int>{179, 333}));
    EXPECT_EQ(launches, (std::vector<int>{231, 385}));
    EXPECT_DOUBLE_EQ(boss.yPos, BossEnemy::BIRTH_Y) << "no bob before the last hurt";
}

TEST_F(BossEnemyTest, TheBodyIsReplacedEveryUpdateWhatTheWorldDidToIt)
{
    BossEnemy& boss = enterBoss();
    frames(200);
    boss.body->SetLinearVelocity(b2Vec2(5.0f, -5.0f));
    boss.body->SetTransform(boss.body->GetPosition() + b2Vec2(2.0f, 1.0f), 1.0f);
    boss.body->SetAngularVelocity(3.0f);
    frames(1);
    // Re-placed at rest before the step, which then only lets gravity pull it a quarter pixel.
    EXPECT_NEAR(platform::toPixels(boss.body->GetPosition().x), boss.xPos, 1e-3);
    EXPECT_NEAR(platform::toPixels(boss.body->GetPosition().y), boss.yPos, 0.3);
    EXPECT_FLOAT_EQ(boss.body->GetAngle(), 0.0f);
    EXPECT_FLOAT_EQ(boss.body->GetLinearVelocity().x, 0.0f);
    EXPECT_FLOAT_EQ(boss.body->GetAngularVelocity(), 0.0f);
}

TEST_F(BossEnemyTest, AHurtCountsOnlySixtyUpdatesAfterTheLastAndManyInOneStepCountOnce)
{
    const struct {
        const char* name;
        int firstAfter; ///< updates the boss has had when five contacts report in one step
        int gap;        ///< updates after the one that took them, before the next report
        int energyLeft;
    } rows[] = {
        {"before its 60th update nothing counts", 59, 0, 3},
        {"after 60 updates, then again 59 updates later", 60, 58, 3},
        {"after 60 updates, then again 60 updates later", 60, 59, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        BossEnemy& boss = enterBoss();
        frames(row.firstAfter);
        for (int contact = 0; contact < 5; ++contact) boss.hurtBoss();
        frames(1);
        hurtAfter(boss, row.gap);
        EXPECT_EQ(boss.energy, row.energyLeft);
    }
}

TEST_F(BossEnemyTest, FourHurtsShedGlassThenItExplodesFallsOutAndFreesTheRoaringMonster)
{
    BossEnemy& boss = enterBoss();
    level->hero->freeze(level->hero->xPos);
    const std::vector<int> hullFrames = {2, 3, 3, 4};
    for (int hurt = 0; hurt < 4; ++hurt) {
        frames(hurt == 0 ? 60 : 59);
        const double x = boss.xPos;
        hurtAfter(boss, 0);
        EXPECT_EQ(boss.energy, 3 - hurt);
        EXPECT_EQ(boss.hull->currentFrame(), hullFrames[static_cast<std::size_t>(hurt)]);
        EXPECT_TRUE(boss.shape->visible);
        EXPECT_DOUBLE_EQ(boss.shape->alpha, 0.75);
        EXPECT_DOUBLE_EQ(boss.xPos, x + 7.0) << "knocked 8 px, 1 px of it undone";
    }
    EXPECT_TRUE(boss.IS_GAME_OVER);
    const int glass = particlesByClass()["GreenGlassParticleSprite"];
    EXPECT_GE(glass, 10);
    EXPECT_LE(glass, 13);

    // No hurt after death; hanging for ten explosions, then falling out of view.
    const double hangingY = boss.yPos;
    boss.hurtBoss();
    frames(54);
    EXPECT_EQ(boss.energy, 0);
    EXPECT_EQ(boss.counter4, 10);
    EXPECT_DOUBLE_EQ(boss.yPos, hangingY);
    EXPECT_TRUE(level->hero->FREEZE);
    frames(1);
    EXPECT_GT(boss.yPos, hangingY);

    int update = 0;
    while (!roster().enemies.empty() && roster().enemies.front() != nullptr && update < 300) {
        frames(1);
        ++update;
    }
    EXPECT_EQ(roster().enemies.front(), nullptr) << "the roster let it go";
    EXPECT_FALSE(level->hero->FREEZE);
    EXPECT_EQ(level->hero->currentState, AnimationManager::IsRoaringState);
}

TEST_F(BossEnemyTest, AtTheLastEnergyItBobsAndAHurtVolleyIsTheWeavingPair)
{
    BossEnemy& boss = enterBoss();
    frames(160); // home, waiting
    boss.energy = 2;
    frames(1);
    const int fired = level->enemyBulletsManager->bulletsFired;
    frames(30); // the first volley
    EXPECT_EQ(level->enemyBulletsManager->bulletsFired - fired, 2);
    boss.energy = 1;
    frames(79);
    EXPECT_NEAR(boss.yPos, BossEnemy::BIRTH_Y + 64.0 * std::sin(79 * 0.02), 1e-9);
}

TEST_F(BossEnemyTest, OnTheLastLevelTheMonsterStaysPinnedAtX240UntilTheBossHasFallen)
{
    // A short street whose punch machine keeps the monster walking.
    LevelLayout layout = plainLayout(1400);
    layout.name = "Map15";
    build(15, std::move(layout));
    BossEnemy* boss = nullptr;
    for (int update = 0; update < 200 && boss == nullptr; ++update) {
        frames(1);
        for (const auto& enemy : roster().enemies) {
            if (enemy && enemy->isBoss()) boss = static_cast<BossEnemy*>(enemy.get());
        }
    }
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(roster().spawnedByKind["BossEnemy"], 1);
    EXPECT_DOUBLE_EQ(boss->xPos, level->camera->x() + Utils::WIDTH);

    int update = 0;
    while (roster().spawnedByKind["BossEnemy"] == 1 && level->hero->FREEZE && update < 1000) {
        frames(1);
        ++update;
        dropFlies();
        level->hero->ENERGY = 100; // the volleys are not what this is about
        if (update % 60 == 0 && boss->energy > 0) boss->hurtBoss();
        ASSERT_NEAR(level->hero->xPos, 240, 1e-9) << "update " << update;
    }
    EXPECT_FALSE(level->hero->FREEZE);
    EXPECT_EQ(roster().spawnedByKind["BossEnemy"], 1) << "the trigger fires once";
    frames(120);
    EXPECT_GT(level->hero->xPos, 250) << "freed, it walks on to the punch machine";
}

} // namespace
} // namespace quakemor
