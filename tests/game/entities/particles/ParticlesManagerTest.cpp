/*
 * Drives the particle pool through a freshly built level and checks how its particles are placed,
 * aged, replaced and removed. A test spawns particles, steps time with tick(), then reads the
 * slots directly or counts live sprites by class name. Slot numbers matter throughout: after SetUp
 * the first spawn lands in slot 0, and lastUsedParticle is the slot the next spawn will take, not
 * the one filled last. Random results are checked as ranges over repeated draws, or exactly by
 * scripting the draws.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "entities/particles/ParticlesManager.h"
#include "game/ScriptedRandom.h"
#include "game/levels/LevelFixture.h"
#include "levels/buildings/Properties.h"

namespace quakemor {
namespace {

class ParticlesManagerTest : public LevelFixture {
protected:
    void SetUp() override
    {
        LevelFixture::SetUp();
        // The base fixture must be set up before the level is built, and the pool pointer can only
        // be fetched once that level exists.
        build(1, plainLayout());
        pool = level->particlesManager.get();
    }

    static platform::ClipPtr clip(const char* name) { return platform::ArtCatalogue::Create(name); }

    // One frame of the display tree and of the pool, without the rest of the level.
    void tick()
    {
        // Clips advance before the pool updates, so an update sees the frame reached in the same
        // tick. Swapping the two would shift by one the tick counts that depend on a clip's frame.
        stage->advanceClips();
        pool->update();
    }

    // Keys are sprite class names, and a class with no live particle has no entry. Tests that
    // index the returned temporary with [] therefore read 0 for an absent class.
    std::map<std::string, int> liveByClass() const
    {
        std::map<std::string, int> counts;
        for (const Particle& particle : pool->particles) {
            if (particle.live()) ++counts[particle.particleSprite->className()];
        }
        return counts;
    }

    // Borrowed from level, which owns the pool. Any further build() call must be followed by
    // fetching this pointer again.
    ParticlesManager* pool = nullptr;
};

TEST_F(ParticlesManagerTest, TheArtOffersTheFramesTheKindsRelyOn)
{
    const struct {
        const char* name;
        int frames; ///< at least
        const char* child;
    } rows[] = {
        {"ExplosionParticleSprite", 15, nullptr},         {"MediumExplosionParticleSprite", 24, nullptr},
        {"BigExplosionParticleSprite", 15, nullptr},      {"CollectedItemParticleSprite", 10, "gfxHandle"},
        {"ThunderParticleSprite", 15, nullptr},           {"FlashParticleSprite", 15, nullptr},
        {"SmallBulletImpactParticleSprite", 5, nullptr},  {"TntParticleSprite", 2, nullptr},
        {"TntParticleSmokeSprite", 8, "gfxHandle"},       {"SmokeParticleSprite80", 1, nullptr},
        {"SmokeParticleSprite40", 1, nullptr},            {"SmokeParticleSprite20", 1, nullptr},
        {"BrickDebrisParticleSprite", 4, nullptr},        {"BlueGlassDebrisParticleSprite", 4, nullptr},
        {"ConcreteDebrisParticleSprite", 4, nullptr},     {"RedGlassParticleSprite", 3, nullptr},
        {"GreenGlassParticleSprite", 3, nullptr},         {"MetalEnemyParticleSprite", 3, nullptr},
    };
    for (const auto& row : rows) {
        // Stops the test here if the art is missing, before a clip is made from the name and
        // dereferenced below.
        ASSERT_TRUE(platform::ArtCatalogue::Has(row.name)) << row.name;
        platform::ClipPtr made = clip(row.name);
        EXPECT_GE(made->totalFrames(), row.frames) << row.name;
        if (row.child != nullptr) {
            EXPECT_NE(made->clip(row.child), nullptr) << row.name;
        }
    }
    // The puffs split by their drawn width: 80, 40 and 20 px at scale 1.
    EXPECT_NEAR(clip("SmokeParticleSprite80")->width(), 80, 0.5);
    EXPECT_NEAR(clip("SmokeParticleSprite40")->width(), 40, 0.5);
    EXPECT_NEAR(clip("SmokeParticleSprite20")->width(), 20, 0.5);
    // A kind that ends on one frame gets there when it plays on, and stays.
    for (const char* name : {"ExplosionParticleSprite", "FlashParticleSprite", "CollectedItemParticleSprite"}) {
        platform::ClipPtr made = clip(name);
        // Forty steps from frame 1 can reach frame 41 at most, so this proves both arrival and
        // staying put only for clips shorter than that.
        for (int i = 0; i < 40; ++i) made->advance();
        EXPECT_EQ(made->currentFrame(), made->totalFrames()) << name;
    }
}

TEST_F(ParticlesManagerTest, TheRingReplacesTheOldestParticleWhateverIsFree)
{
    platform::ClipPtr first = clip("SmokeParticleSprite20");
    pool->pushParticle(first, 10, 10, 0, 0, 1);
    // Starts at 1 because the puff above already took slot 0. Filling the remaining slots brings
    // the cursor round to 0, so the oldest particle is next to be replaced.
    for (int i = 1; i < ParticlesManager::particlesAmount; ++i) {
        pool->pushParticle(clip("ExplosionParticleSprite"), 0, 0, 0, 0, 0);
    }
    pool->particles[5].removeSprite(); // a free slot is not sought
    EXPECT_EQ(pool->lastUsedParticle, 0);
    EXPECT_EQ(first->parent(), Utils::world.get());
    platform::ClipPtr newest = clip("SmokeParticleSprite40");
    Particle* taken = pool->pushParticle(newest, 0, 0, 0, 0, 1);
    EXPECT_EQ(taken, &pool->particles[0]);
    EXPECT_EQ(first->parent(), nullptr) << "gone at once, with no end effect";
    EXPECT_EQ(Utils::world->getChildAt(Utils::world->numChildren() - 1), newest);
    EXPECT_EQ(pool->lastUsedParticle, 1);

    pool->createTntFireParticles(0, 0);
    EXPECT_EQ(pool->lastUsedParticle, 1) << "spawns nothing";
    // The cursor stands at 1, so this spawn takes slot 1 and the next takes slot 2. Both go to the
    // bottom of the world layer, the later one beneath the earlier, hence slot 2 at child 0 and
    // slot 1 at child 1.
    pool->pushBackParticle(clip("ExplosionParticleSprite"), 0, 0, 0, 0, 0);
    pool->pushParticle(clip("ExplosionParticleSprite"), 0, 0, 0, 0, 0, true);
    EXPECT_EQ(Utils::world->getChildAt(0), pool->particles[2].particleSprite);
    EXPECT_EQ(Utils::world->getChildAt(1), pool->particles[1].particleSprite);

    // The clips are held here so that their parents can still be checked once the pool has let go
    // of its slots.
    std::vector<platform::ClipPtr> clips;
    for (const Particle& particle : pool->particles) {
        if (particle.live()) clips.push_back(particle.particleSprite);
    }
    pool->destroyParticlesManager();
    for (const auto& held : clips) {
        EXPECT_EQ(held->parent(), nullptr) << "teardown leaves no particle in the world layer";
    }
}

TEST_F(ParticlesManagerTest, DebrisCountAndArtFollowTheBrick)
{
    struct Case {
        const char* brick;
        bool glass;
        bool ice;
        int fewest, most;
        const char* debris;
    };
    const Case cases[] = {
        {"BrickSmallSquare1", false, false, 1, 1, "BrickDebrisParticleSprite"},
        {"BrickSmallSquare5", false, false, 1, 1, "ConcreteDebrisParticleSprite"},
        {"RockBigBrick", false, false, 2, 4, "ConcreteDebrisParticleSprite"},
        {"GlassSmallSquare1", true, false, 2, 4, "BlueGlassDebrisParticleSprite"},
        {"GlassBigSquare1", true, false, 10, 12, "BlueGlassDebrisParticleSprite"},
        {"BrickSmallSquare1", false, true, 2, 4, "BlueGlassDebrisParticleSprite"}, // ice
    };
    for (const Case& c : cases) {
        // The piece count is random, so each case is tried eight times. A new level per try keeps
        // earlier pieces out of the count and puts the first new piece in slot 0.
        for (int draw = 0; draw < 8; ++draw) {
            build(1, plainLayout());
            pool = level->particlesManager.get();
            Properties record;
            record.isGlass = c.glass;
            record.isIce = c.ice;
            platform::ClipPtr brick = clip(c.brick);
            // The record's flags matter as well as the brick's art: BrickSmallSquare1 gives one
            // brick piece by default, but two to four blue glass pieces when isIce is set.
            pool->createDebrisParticles(brick, 100, 100, &record);
            const auto live = liveByClass();
            ASSERT_EQ(live.size(), 1u) << c.brick;
            EXPECT_EQ(live.begin()->first, c.debris) << c.brick;
            EXPECT_GE(live.begin()->second, c.fewest) << c.brick;
            EXPECT_LE(live.begin()->second, c.most) << c.brick;
            const Particle& piece = pool->particles[0];
            // Negative y velocity is upward. The bound is -3.92, with 1e-9 allowed for rounding.
            EXPECT_LE(piece.yVel, -4.0 * 0.98 + 1e-9) << "thrown upward";
            EXPECT_FALSE(piece.particleSprite->isPlaying());
        }
    }
}

TEST_F(ParticlesManagerTest, ABigExplosionWaitsOutItsDelayThrowingMediumOnes)
{
    pool->createBigExplosion(200, 150, 12.7);
    const Particle& big = pool->particles[0];
    EXPECT_DOUBLE_EQ(big.foo, 12) << "the fraction is dropped";
    EXPECT_FALSE(big.particleSprite->visible);
    std::map<int, int> mediumAt;
    for (int update = 1; update <= 12; ++update) {
        tick();
        // Counts live sprites, not spawns. The reading of 2 at update 10 needs the medium
        // explosion from update 5 to be still running.
        mediumAt[update] = liveByClass()["MediumExplosionParticleSprite"];
        EXPECT_EQ(big.particleSprite->visible, update == 12) << update;
    }
    EXPECT_EQ(mediumAt[4], 0);
    EXPECT_EQ(mediumAt[5], 1);
    EXPECT_EQ(mediumAt[10], 2);
    EXPECT_EQ(big.particleSprite->currentFrame(), 1) << "restarted as it shows";
    int more = 0;
    while (big.live() && more < 40) {
        tick();
        ++more;
    }
    // The clip shows frame 1 at update 12, so 14 more ticks bring it to frame 15, and the update
    // in that same tick ends it.
    EXPECT_EQ(more, 14) << "ends once its clip shows frame 15";

    pool->createBigExplosion(0, 0);
    EXPECT_TRUE(pool->particles[pool->lastUsedParticle - 1].particleSprite->visible) << "no delay: seen at once";
}

TEST_F(ParticlesManagerTest, ABurstPutsThreeBigExplosionsInItsSquareTheFirstAtOnceTheOthersStaggered)
{
    // The game's three bursts about (200, 100): the bomb power's hit, the big TNT blast (right
    // of and below it only) and a building's big hit. Each burst draws x, y, then its delay.
    const struct {
        const char* burst;
        double offset;
        double side;
        int stagger;
        double x[3];
        double y[3];
        int delay[3];
    } rows[] = {
        {"bomb power", -32, 64, 5, {168, 184, 200}, {100, 116, 76}, {0, 9, 10}},
        {"big TNT", 0, 64, 5, {200, 216, 232}, {132, 148, 108}, {0, 9, 10}},
        {"building", -64, 128, 3, {136, 168, 200}, {100, 132, 52}, {0, 5, 6}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.burst);
        // Eight draws suffice because the first explosion draws no delay: 2 + 3 + 3. For the bomb
        // power row, the second explosion has x = 200 - 32 + 0.25 * 64 = 184 and y = 100 - 32 +
        // 0.75 * 64 = 116. Its delay is 5 plus the whole part of 0.999 * 5, giving 9; the third
        // gets 2 * 5 + 0 = 10.
        ScriptedRandom::Script({0.0, 0.5, 0.25, 0.75, 0.999, 0.5, 0.125, 0.0});
        const int first = pool->lastUsedParticle;
        pool->createBigExplosionBurst(200, 100, row.offset, row.side, row.stagger);
        EXPECT_EQ(pool->lastUsedParticle, first + 3);
        for (int k = 0; k < 3; ++k) {
            const Particle& big = pool->particles[static_cast<std::size_t>(first + k)];
            ASSERT_TRUE(big.live());
            EXPECT_EQ(big.particleSprite->className(), "BigExplosionParticleSprite");
            EXPECT_DOUBLE_EQ(big.xPos, row.x[k]) << k;
            EXPECT_DOUBLE_EQ(big.yPos, row.y[k]) << k;
            EXPECT_DOUBLE_EQ(big.foo, row.delay[k]) << k;
            EXPECT_EQ(big.particleSprite->visible, k == 0) << k;
        }
    }
    platform::Random::Set(nullptr);
}

TEST_F(ParticlesManagerTest, SmokeShrinksAndSplitsIntoSmallerPuffs)
{
    pool->pushParticle(clip("SmokeParticleSprite80"), 300, 150, 0.5, -0.5, 0.98);
    int updates = 0;
    while (liveByClass()["SmokeParticleSprite80"] == 1) {
        tick();
        ++updates;
    }
    EXPECT_GE(updates, 4);
    EXPECT_LE(updates, 8);
    // Read straight after the tick that ended the large puff, before its children have had time to
    // shrink and split themselves.
    const int children = liveByClass()["SmokeParticleSprite40"];
    EXPECT_GE(children, 2);
    EXPECT_LE(children, 4);
    for (int i = 0; i < 40; ++i) tick();
    EXPECT_TRUE(liveByClass().empty()) << "the 20 px puffs fade out and never split";
}

TEST_F(ParticlesManagerTest, APuffThatSplitsIntoItsOwnSlotKeepsTheChild)
{
    pool->pushParticle(clip("SmokeParticleSprite40"), 300, 150, 0, 0, 0.98);
    // Without this the children would start at slot 1. Rewinding makes the first child overwrite
    // the parent while the parent's own update is still running, so the parent's removal must not
    // then clear or mark dead the new occupant.
    pool->lastUsedParticle = 0; // its children will take its own slot first
    for (int i = 0; i < 12 && pool->particles[0].particleSprite->className() == "SmokeParticleSprite40"; ++i) {
        tick();
    }
    ASSERT_TRUE(pool->particles[0].live());
    EXPECT_EQ(pool->particles[0].particleSprite->className(), "SmokeParticleSprite20");
    EXPECT_EQ(pool->particles[0].particleSprite->parent(), Utils::world.get());
    EXPECT_FALSE(pool->particles[0].dead);
}

TEST_F(ParticlesManagerTest, AFragmentWaitsHiddenThenFallsTrailingSmoke)
{
    pool->createSmallTntFireParticles(300, 150);
    const Particle& fragment = pool->particles[0];
    // A fractional delay is rounded up: 2.3 would mean three hidden ticks, with the fragment
    // showing on the fourth.
    const int wait = static_cast<int>(std::ceil(fragment.foo));
    for (int i = 0; i < wait; ++i) {
        tick();
        EXPECT_FALSE(fragment.particleSprite->visible);
        EXPECT_DOUBLE_EQ(fragment.yPos, 150) << "still while it waits";
    }
    tick();
    EXPECT_TRUE(fragment.particleSprite->visible);
    ASSERT_EQ(liveByClass()["TntParticleSmokeSprite"], 1);
    // The fragment holds slot 0 and is the only particle spawned so far, so its first puff lands
    // in slot 1.
    const platform::ClipPtr puff = pool->particles[1].particleSprite;
    EXPECT_EQ(puff->clip("gfxHandle")->currentFrame(), fragment.particleSprite->currentFrame());
    EXPECT_EQ(Utils::world->getChildAt(Utils::world->numChildren() - 1), fragment.particleSprite) << "above its puff";
    // The limit of 200 ticks keeps a fragment that never ends from hanging the test; the check
    // below then fails instead.
    for (int i = 0; i < 200 && fragment.live(); ++i) tick();
    EXPECT_FALSE(fragment.live()) << "ends below the ground";
}

} // namespace
} // namespace quakemor
