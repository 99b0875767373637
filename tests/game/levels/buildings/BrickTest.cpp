/*
 * Checks what a hit does to one brick according to its material. The fixture stands up a small
 * building with the special materials in its top row and runs one frame so that it exists. The
 * tests then find bricks by their centre and call the damage methods directly, or let a frame
 * deliver a contact and an explosion together. Energy, flags, sprite frame and debris are the
 * visible results.
 */
#include <gtest/gtest.h>

#include "CityFixture.h"
#include "entities/particles/ParticlesManager.h"
#include "levels/destructions/Explosion.h"
#include "levels/destructions/ExplosionsManager.h"

namespace quakemor {
namespace {

class BrickTest : public CityFixture {
protected:
    void SetUp() override
    {
        CityFixture::SetUp();
        // Starting at x 320 with 16 px bricks, the top row's first centres are 328, 344, 360, 376
        // and 392: stone, glass, metal, diamond and explosive.
        buildCity(1, R"(
building 0 x=320
  BGMDTBBBBB
  BBBBBBBBBB
  BBBBBBBBBB
  BBBBBBBBBB
end
)");
        frames(1);
    }

    int liveParticles() const
    {
        int count = 0;
        for (const Particle& particle : level->particlesManager->particles) {
            if (particle.live()) ++count;
        }
        return count;
    }
};

TEST_F(BrickTest, DamageFollowsTheMaterial)
{
    struct Case {
        const char* what;
        double x;          ///< the brick's centre in the top row (y 232)
        double blast;      ///< explosion energy, or 0 for a big hit
        double energyLeft; ///< starting from its catalogue energy
        bool flagged;
        bool reached;
        bool debris;
    };
    // A big hit takes 2 energy from stone, glass and explosive (0.1 - 2 = -1.9) and none from
    // metal or diamond. A blast takes its own energy, and stone that falls below zero then takes
    // the big hit too: 2 - 3 - 2 = -3.
    const Case cases[] = {
        {"stone, big hit", 328, 0, 0, true, false, true},
        {"glass, big hit", 344, 0, 0, true, false, true},
        {"metal, big hit", 360, 0, 2, false, false, false},
        {"diamond, big hit", 376, 0, 2, false, false, false},
        {"explosive, big hit", 392, 0, -1.9, true, false, false},
        {"stone, weak blast", 328, 1, 1, false, true, false},
        {"glass, weak blast: a crack", 344, 1, 1, false, true, true},
        {"metal, any blast passes it by", 360, 3, 2, false, false, false},
        {"diamond, weak blast", 376, 1, 1, false, true, false},
        {"diamond driven below zero is never flagged", 376, 3, -1, false, true, false},
        {"stone driven below zero takes the big hit as well", 328, 3, -3, true, true, true},
    };
    for (const Case& c : cases) {
        Brick* brick = brickAt(c.x, 232);
        ASSERT_NE(brick, nullptr) << c.what;
        const double start = brick->prop->isExplosive ? 0.1 : 2.0;
        // Cases reuse the same bricks, so energy and flag are put back first. No frame runs in
        // between, so a flagged brick stays in the building for its next case.
        brick->prop->energy = start;
        brick->hitFlag = false;
        const int particlesBefore = liveParticles();
        bool reached = false;
        if (c.blast == 0) {
            brick->bigDamage();
        } else {
            const Explosion blast(*level, c.blast, static_cast<int>(c.x), 232, 0, 0, 10, 0.5);
            reached = brick->checkExplosionIntersection(blast);
        }
        EXPECT_DOUBLE_EQ(brick->prop->energy, c.energyLeft) << c.what;
        EXPECT_EQ(brick->hitFlag, c.flagged) << c.what;
        EXPECT_EQ(reached, c.reached) << c.what;
        EXPECT_EQ(liveParticles() > particlesBefore, c.debris) << c.what;
        // The frame follows the energy at the hit itself.
        EXPECT_EQ(brick->sprite->currentFrame(), brick->prop->energy < 1.5 ? 2 : 1) << c.what;
    }
}

TEST_F(BrickTest, ABlastReachesOnlyCentresStrictlyInsideItsRadius)
{
    Brick* brick = brickAt(328, 232);
    ASSERT_NE(brick, nullptr);
    // The centres are exactly 16 px apart: radius 16 misses, 17 reaches.
    const Explosion onTheEdge(*level, 1, 328 + 16, 232, 0, 0, 16, 0.5);
    EXPECT_FALSE(brick->checkExplosionIntersection(onTheEdge));
    EXPECT_DOUBLE_EQ(brick->prop->energy, 2);
    const Explosion inside(*level, 1, 328 + 16, 232, 0, 0, 17, 0.5);
    EXPECT_TRUE(brick->checkExplosionIntersection(inside));
}

TEST_F(BrickTest, ABrickHitByAContactIgnoresThatFramesExplosion)
{
    Brick* diamond = brickAt(376, 232);
    ASSERT_NE(diamond, nullptr);
    level->fetchAndFlagTheBrickForDestruction(diamond->fixture);
    level->explosionsManager->createBrickExplosion(100, 376, 232, 2);
    frames(1);
    // A blast that reached the diamond would have cut its energy, so the unchanged 2 shows it was
    // skipped in this frame.
    EXPECT_DOUBLE_EQ(diamond->prop->energy, 2) << "the big hit leaves a diamond whole and the blast passes it by";
    EXPECT_FALSE(diamond->hitAsapFlag);
    EXPECT_FALSE(diamond->hitFlag);
    ASSERT_NE(brickAt(360, 232), nullptr) << "metal is never reached";
    EXPECT_EQ(brickAt(392, 232), nullptr) << "the explosive neighbour was destroyed";
}

} // namespace
} // namespace quakemor
