#include <gtest/gtest.h>

#include "game/entities/particles/BigExplosions.h"
#include "game/levels/buildings/CityFixture.h"
#include "levels/ImpulseGenerator.h"
#include "levels/buildings/BuildingsManager.h"
#include "levels/destructions/ExplosionsManager.h"

namespace quakemor {
namespace {

class ExplosionsManagerTest : public CityFixture {
protected:
    ExplosionsManager& explosions() const { return *level->explosionsManager; }

    int queued() const
    {
        int count = 0;
        for (const auto& explosion : explosions().explosions) {
            if (explosion) ++count;
        }
        return count;
    }
};

TEST_F(ExplosionsManagerTest, ATntBrickDestroyedInFrameNResolvesInFrameNPlusTwo)
{
    buildCity(1, R"(
building 0 x=320
  BBBBBBBBBB
  BBBBBBBBBB
  BBBBTBBBBB
  BBBBBBBBBB
end
)");
    frames(1);
    Brick* tnt = brickAt(392, 264);
    ASSERT_NE(tnt, nullptr);
    EXPECT_TRUE(tnt->prop->isExplosive);
    EXPECT_EQ(tnt->sprite->currentFrame(), 2) << "an explosive brick looks damaged from the start";
    const auto& bricks = level->buildingsManager->buildings.at(0)->bricks;
    std::size_t neighbour = 0;
    while (neighbour < bricks.size() && bricks[neighbour].get() != brickAt(408, 264)) ++neighbour;
    ASSERT_LT(neighbour, bricks.size());
    level->fetchAndFlagTheBrickForDestruction(tnt->fixture);

    frames(1); // frame N: the big hit and the damage pass take the brick off
    EXPECT_EQ(Utils::PlayerPointsToReach, 10);
    ASSERT_EQ(queued(), 1);
    EXPECT_EQ(explosions().explosions.back()->smallRadius, 48);
    // At the brick's centre, as the engine's single-precision box reports it, truncated.
    EXPECT_NEAR(explosions().explosions.back()->origin.x, 392, 1);
    EXPECT_NEAR(explosions().explosions.back()->origin.y, 264, 1);

    frames(1); // N + 1: the delay runs out
    EXPECT_EQ(queued(), 1);
    ASSERT_NE(bricks[neighbour], nullptr);
    EXPECT_DOUBLE_EQ(bricks[neighbour]->prop->energy, 2);

    frames(1); // N + 2: it goes off and its bricks leave in the same frame's damage pass
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(bricks[neighbour], nullptr);
    EXPECT_GT(Utils::PlayerPointsToReach, 10);
}

TEST_F(ExplosionsManagerTest, OnlyTheFirstPunchPointSinceTheListClearedIsListed)
{
    build(1, plainLayout());
    ExplosionsManager& manager = explosions();
    manager.createBrickExplosion(100, 100, 200);
    manager.createBrickExplosion(100, 100, 200);
    manager.createBrickExplosion(100, 116, 200);
    manager.createBrickExplosion(100, 116, 200);
    EXPECT_EQ(queued(), 3) << "a repeat at the listed point is dropped, the others are not";
    ASSERT_TRUE(manager.storedExplosions.has_value());
    EXPECT_EQ(manager.storedExplosions->size(), 1u);

    // One goes off a frame, and the list lives as long as something goes off.
    manager.update();
    EXPECT_EQ(queued(), 2);
    manager.createBrickExplosion(100, 100, 200);
    EXPECT_EQ(queued(), 2) << "still listed";
    manager.update();
    manager.update();
    EXPECT_EQ(queued(), 0);
    EXPECT_TRUE(manager.storedExplosions.has_value());
    manager.update(); // nothing went off: the list is cleared
    EXPECT_FALSE(manager.storedExplosions.has_value());
    manager.createBrickExplosion(100, 100, 200);
    EXPECT_EQ(queued(), 1);
}

TEST_F(ExplosionsManagerTest, KindsTableAndOneResolutionPerFrame)
{
    build(1, plainLayout());
    ExplosionsManager& manager = explosions();
    struct Row {
        double impulse;
        int radius;
    };
    for (const Row& row : {Row{25, 6}, Row{255, 63}, Row{300, 64}}) {
        manager.createBrickExplosion(row.impulse, 10.0 * row.radius, 0.0);
        EXPECT_EQ(manager.explosions.back()->smallRadius, row.radius) << row.impulse;
        EXPECT_DOUBLE_EQ(manager.explosions.back()->power, 0.5);
        EXPECT_EQ(manager.explosions.back()->delay, 0);
    }
    manager.createTntExplosion(10.7, -3.9);
    const Explosion& tnt = *manager.explosions.back();
    EXPECT_EQ(tnt.origin.x, 10) << "truncated toward zero";
    EXPECT_EQ(tnt.origin.y, -3);
    manager.createBigTntExplosion(0, 0);
    EXPECT_EQ(manager.explosions.back()->smallRadius, 80);
    EXPECT_DOUBLE_EQ(manager.explosions.back()->energy, 4);
    manager.createPowerBombExplosion(0, 0);
    EXPECT_EQ(manager.explosions.back()->smallRadius, 120);
    EXPECT_EQ(manager.explosions.back()->bigRadius, 0);
    manager.createMissileExplosion(0, 0);
    EXPECT_EQ(manager.explosions.back()->smallRadius, 240);
    manager.createEnemyExplosion(0, 0);
    EXPECT_EQ(manager.explosions.back()->smallRadius, 48);
    EXPECT_EQ(queued(), 8);

    // The three punches are due at once; each frame resolves one and the others wait uncounted.
    for (int frame = 1; frame <= 3; ++frame) {
        manager.update();
        EXPECT_EQ(queued(), 8 - frame);
        EXPECT_EQ(manager.explosions[3]->delay, 1) << "not counted down behind a resolved one";
    }
    manager.update(); // the TNT blast counts down, the next one too is only reached later
    EXPECT_EQ(queued(), 5);
    manager.update();
    EXPECT_EQ(queued(), 4);
    EXPECT_EQ(level->impulseGenerator->impulses.size(), 4u) << "every blast queues its push";
}

TEST_F(ExplosionsManagerTest, ABigTntBlastThrowsThreeBigExplosionsOnlyRightOfAndBelowIt)
{
    // The lowest and the highest draws: within 64 px right and below, at once, 5 to 9 and 10 to
    // 19 updates later.
    const struct {
        double draw;
        double at;
        double delays[3];
    } rows[] = {{0.0, 0.0, {0, 5, 10}}, {0.999, 0.999 * 64.0, {0, 9, 19}}};
    buildCity(1, "");
    for (const auto& row : rows) {
        SCOPED_TRACE(row.draw);
        const int first = level->particlesManager->lastUsedParticle;
        drawAlways(row.draw);
        explosions().createBigTntExplosion(200, 100);
        platform::Random::Set(nullptr);
        expectBurst(*level->particlesManager, first, 200 + row.at, 100 + row.at, row.delays);
    }
}

} // namespace
} // namespace quakemor
