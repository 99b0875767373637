#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "entities/AnimationManager.h"
#include "entities/enemies/BossEnemy.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "game/ScriptedRandom.h"
#include "game/entities/enemies/EnemyFixture.h"
#include "levels/buildings/Properties.h"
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

    /// One frame of the clips and the boss's own update alone, so what it spawned is seen
    /// before the bullets and the particles move.
    void updateAlone(BossEnemy& boss)
    {
        stage->advanceClips();
        boss.update();
    }

    void TearDown() override
    {
        platform::Random::Set(nullptr);
        EnemyFixture::TearDown();
    }
};

TEST_F(BossEnemyTest, EntersFromTheRightThenAlternatesVolleysAndLaunchesEvery154Updates)
{
    BossEnemy& boss = enterBoss();
    const double cameraX = level->camera->x();
    EXPECT_DOUBLE_EQ(boss.xPos, cameraX + Utils::WIDTH);
    EXPECT_DOUBLE_EQ(boss.yPos, 104);
    EXPECT_DOUBLE_EQ(boss.originalYPos, 104);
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
            EXPECT_DOUBLE_EQ(boss.xPos, cameraX + 242);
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
    EXPECT_DOUBLE_EQ(boss.yPos, 104) << "no bob before the last hurt";
}

TEST_F(BossEnemyTest, ItsBodyIsOneHeavyCircleBelowAndRightOfItsOriginMarkedOnlyAsTheBoss)
{
    BossEnemy& boss = enterBoss();
    ASSERT_NE(boss.body, nullptr);
    EXPECT_EQ(boss.body->GetType(), b2_dynamicBody);
    EXPECT_FALSE(boss.body->IsFixedRotation());
    EXPECT_NEAR(platform::toPixels(boss.body->GetPosition().x), level->camera->x() + Utils::WIDTH, 1e-3);
    EXPECT_NEAR(platform::toPixels(boss.body->GetPosition().y), 104, 1e-3);
    ASSERT_EQ(boss.fixtures.size(), 1u);
    b2Fixture& fixture = *boss.fixtures[0];
    ASSERT_EQ(fixture.GetType(), b2Shape::e_circle);
    const auto& circle = static_cast<const b2CircleShape&>(*fixture.GetShape());
    EXPECT_NEAR(circle.m_radius * 30, 25, 1e-4);
    EXPECT_NEAR(circle.m_p.x * 30, 26, 1e-4);
    EXPECT_NEAR(circle.m_p.y * 30, 62, 1e-4);
    EXPECT_FLOAT_EQ(fixture.GetDensity(), 100);
    EXPECT_FLOAT_EQ(fixture.GetRestitution(), 0.2f);
    EXPECT_EQ(fixture.GetFilterData().categoryBits, 1);
    EXPECT_EQ(fixture.GetFilterData().maskBits, 0xFFFF);
    const Properties* record = Properties::Of(fixture);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->isBoss);
    EXPECT_FALSE(record->isEnemy);
}

// Updates counted from the boss's first, as in the timeline above: the volley leaves on 179
// from 16 px right of and 64 px below the boss, the fly on 231 from 56 right and 112 below.
TEST_F(BossEnemyTest, TheVolleyLeavesFromTheMuzzleAndTheFlyFromTheTube)
{
    const struct {
        const char* name;
        int energy;
        std::vector<double> xSpeeds;
        std::vector<int> waves;
    } volleys[] = {
        {"unhurt: one fast bullet", 4, {-4}, {0}},
        {"hurt: a slow pair weaving in mirror", 3, {-2, -2}, {1, 2}},
    };
    for (const auto& row : volleys) {
        SCOPED_TRACE(row.name);
        BossEnemy& boss = enterBoss();
        boss.energy = row.energy;
        frames(178);
        const int fired = level->enemyBulletsManager->bulletsFired;
        updateAlone(boss);
        const int count = level->enemyBulletsManager->bulletsFired - fired;
        ASSERT_EQ(count, static_cast<int>(row.xSpeeds.size()));
        for (int i = 0; i < count; ++i) {
            const int slot = (level->enemyBulletsManager->lastUsedBullet - count + i + 128) % 128;
            const EnemyBullet& bullet = level->enemyBulletsManager->bullets[static_cast<std::size_t>(slot)];
            EXPECT_EQ(bullet.kind, BulletKind::Boss);
            EXPECT_DOUBLE_EQ(bullet.xPos, level->camera->x() + 242 + 16);
            EXPECT_DOUBLE_EQ(bullet.yPos, 104 + 64);
            EXPECT_DOUBLE_EQ(bullet.xVel, row.xSpeeds[static_cast<std::size_t>(i)]);
            EXPECT_DOUBLE_EQ(bullet.yVel, 0);
            EXPECT_DOUBLE_EQ(bullet.friction, 1);
            EXPECT_EQ(bullet.foo, row.waves[static_cast<std::size_t>(i)]);
        }
    }

    BossEnemy& boss = enterBoss();
    frames(230);
    updateAlone(boss);
    ASSERT_EQ(flies(), 1);
    const Enemy& fly = *roster().enemies.back();
    const double x = level->camera->x() + 242 + 56;
    EXPECT_DOUBLE_EQ(fly.xPos, std::trunc(x));
    EXPECT_DOUBLE_EQ(fly.yPos, 104 + 112);
    const std::vector<const Particle*> smoke = particlesOf("SmokeParticleSprite80");
    ASSERT_EQ(smoke.size(), 1u);
    EXPECT_DOUBLE_EQ(smoke[0]->xPos, x);
    EXPECT_DOUBLE_EQ(smoke[0]->yPos, 104 + 112);
    EXPECT_DOUBLE_EQ(smoke[0]->xVel, 0);
    EXPECT_DOUBLE_EQ(smoke[0]->yVel, 0);
    EXPECT_DOUBLE_EQ(smoke[0]->friction, 0.98);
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
    EXPECT_NEAR(boss.yPos, hangingY + 0.2, 1e-9) << "falling from the 11th explosion, 0.2 px a frame faster each";

    // It goes on the first update that finds it more than 320 px below the view's top.
    std::vector<double> heights; // before each update
    int update = 0;
    while (!roster().enemies.empty() && roster().enemies.front() != nullptr && update < 300) {
        heights.push_back(boss.yPos);
        frames(1);
        ++update;
    }
    EXPECT_EQ(roster().enemies.front(), nullptr) << "the roster let it go";
    ASSERT_GE(heights.size(), 2u);
    EXPECT_GT(heights.back(), level->camera->y() + 320);
    EXPECT_LE(heights[heights.size() - 2], level->camera->y() + 320);
    EXPECT_FALSE(level->hero->FREEZE);
    EXPECT_EQ(level->hero->currentState, AnimationManager::IsRoaringState);
}

// Every draw 0.75 for the glass and 0.5 for the first explosion, so each lands where the rules
// put it.
TEST_F(BossEnemyTest, TheLastHurtShedsGreenGlassAndTheDeathExplosionsFlyDownAndRight)
{
    BossEnemy& boss = enterBoss();
    frames(160); // home since its 159th update, and past the first 60 updates
    boss.energy = 1;
    const double x = boss.xPos;
    const double y = boss.yPos;
    ScriptedRandom::Script(std::deque<double>(100, 0.75));
    boss.hurtBoss();
    updateAlone(boss);
    EXPECT_TRUE(boss.IS_GAME_OVER);
    const std::vector<const Particle*> glass = particlesOf("GreenGlassParticleSprite");
    ASSERT_EQ(glass.size(), 13u) << "int(0.75 x 4 + 10)";
    for (const Particle* piece : glass) {
        EXPECT_EQ(piece->particleSprite->currentFrame(), 3) << "1 + int(0.75 x 3)";
        EXPECT_DOUBLE_EQ(piece->xPos, x + 0.75 * 32);
        EXPECT_DOUBLE_EQ(piece->yPos, y + 32 + 0.75 * 48);
        EXPECT_DOUBLE_EQ(piece->xVel, 0.75 * 4 - 2);
        EXPECT_DOUBLE_EQ(piece->yVel, -(0.75 * 2 + 6));
        EXPECT_DOUBLE_EQ(piece->friction, 0.98);
    }

    frames(4);
    EXPECT_TRUE(particlesOf("ExplosionParticleSprite").empty()) << "the first explosion comes on the 5th update";
    const double deadX = boss.xPos;
    const double deadY = boss.yPos;
    ScriptedRandom::Script(std::deque<double>(20, 0.5));
    updateAlone(boss);
    EXPECT_EQ(boss.counter4, 1);
    const std::vector<const Particle*> explosions = particlesOf("ExplosionParticleSprite");
    ASSERT_EQ(explosions.size(), 1u);
    // At (x + 0.5 x 80, y + 0.5 x 144), thrown at 4 px a frame away from (x - 40, y - 64).
    const double length = std::hypot(80.0, 136.0);
    EXPECT_DOUBLE_EQ(explosions[0]->xPos, deadX + 40);
    EXPECT_DOUBLE_EQ(explosions[0]->yPos, deadY + 72);
    EXPECT_NEAR(explosions[0]->xVel, 4 * 80 / length, 1e-9);
    EXPECT_NEAR(explosions[0]->yVel, 4 * 136 / length, 1e-9);
    EXPECT_DOUBLE_EQ(explosions[0]->friction, 0.98);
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
    EXPECT_NEAR(boss.yPos, 104 + 64 * std::sin(79 * 0.02), 1e-9);
}

// The light and the tube on a frame their attack is timed on are left running, so a pause
// cannot hold an attack on the frame that fires it.
TEST_F(BossEnemyTest, PauseStopsTheLightAndTheTubeButOnTheFramesTheAttacksAreTimedOn)
{
    const struct {
        int lightFrame;
        int tubeFrame;
        bool lightStops;
        bool tubeStops;
    } rows[] = {
        {1, 1, false, false},  {5, 5, true, true},   {10, 17, false, false},
        {15, 16, false, true}, {11, 2, true, true},  {14, 3, true, true},
    };
    BossEnemy& boss = enterBoss();
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "light " << row.lightFrame << ", tube " << row.tubeFrame);
        boss.light->gotoAndPlay(row.lightFrame);
        boss.tube->gotoAndPlay(row.tubeFrame);
        boss.stopSprite();
        EXPECT_EQ(boss.light->isPlaying(), !row.lightStops);
        EXPECT_EQ(boss.tube->isPlaying(), !row.tubeStops);
        EXPECT_FALSE(boss.platformSprite->isPlaying());
        EXPECT_FALSE(boss.fire->isPlaying());
        boss.playSprite();
        EXPECT_TRUE(boss.light->isPlaying());
        EXPECT_TRUE(boss.tube->isPlaying());
        EXPECT_TRUE(boss.platformSprite->isPlaying());
        EXPECT_TRUE(boss.fire->isPlaying());
    }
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
