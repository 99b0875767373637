/*
 * Fires shots into a real level's bullet pool, runs the pool frame by frame and checks what
 * becomes of them: slot contents, clips in the world, particles, sounds and the monster's energy.
 * Every shot goes through pushBullet, which fills the slot at lastUsedBullet and steps that index
 * on, so tests set the index to choose where a bullet lands. Slot order matters, because one
 * update walks the slots once and a bullet may fire others during its turn. The later tests take
 * the enemy, the pool and the level down in differing orders and check through kept clip handles
 * that nothing stays in the world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include <box2d/b2_body.h>

#include "entities/enemies/EnemiesManager.h"
#include "entities/enemies/bullets/BulletKindData.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "entities/particles/ParticlesManager.h"
#include "game/ScriptedRandom.h"
#include "game/entities/HeroFixture.h"
#include "game/entities/enemies/PlainEnemy.h"
#include "levels/Camera.h"
#include "platform/physics/FixtureBox.h"

namespace quakemor {
namespace {

using platform::ClipPtr;

// A level whose view stands at (0, 200): the kill box spans x 0 to 412 and y 200 to 440. The
// monster stands at its start with its head near (141, 148); its fist is put out of the way.
// Only the bullet pool runs, so nothing but the bullets moves.
class EnemyBulletsTest : public HeroFixture {
protected:
    // Starts each test on level 2, whose bullets carry no hit markers. Tests that need markers
    // call open(1) themselves, which replaces this level.
    void SetUp() override
    {
        HeroFixture::SetUp();
        open(2);
    }

    // The random source is cleared last, so the level is taken down with the source the test used,
    // and scripted draws do not carry over into the next test.
    void TearDown() override
    {
        HeroFixture::TearDown();
        platform::Random::Set(nullptr);
    }

    // May be called again within a test. hero and pool are raw pointers into the level just built,
    // so they are fetched anew each time; a slot reference or particle pointer taken earlier must
    // not be used afterwards. The sound log is emptied last, so that sounds from the set-up do not
    // show up in plays().
    void open(int number)
    {
        build(number, plainLayout());
        hero = level->hero.get();
        pool = level->enemyBulletsManager.get();
        level->camera->xPos = 0;
        level->camera->yPos = 200;
        placeFist({2000, 2000});
        audio.clearEvents();
    }

    // Takes world pixels and converts them to the physics engine's metres. tick() steps no
    // physics, so the fist stays exactly here until the next call.
    void placeFist(Vec2 at)
    {
        hero->fistBody->SetTransform(b2Vec2(platform::toMetres(at.x), platform::toMetres(at.y)), 0);
    }

    // Centre of the monster's first head circle in world pixels. Its y lies above 160, where the
    // pool refuses shots, so tests that fire at the head clamp y to 160; those 12 px or so are
    // well within the hit radius.
    Vec2 head1() const
    {
        const platform::Point centre = platform::fixtureCentre(*hero->headFixture1);
        return {centre.x, centre.y};
    }

    /// One frame of the display tree and of the pool.
    void tick(int count = 1)
    {
        // Sounds are updated after the pool, so that those an update asks for are there when
        // plays() is read. Particles are not updated at all: each keeps the position and speed it
        // was made with, and counts of them add up over a test.
        for (int i = 0; i < count; ++i) {
            stage->advanceClips();
            pool->update();
            SoundSystem::Update();
        }
    }

    // The reference names the slot and not the bullet: once the ring comes round or a burst
    // refills the slot, it shows the new occupant. at() throws on an index outside the ring.
    EnemyBullet& slot(int index) { return pool->bullets.at(static_cast<std::size_t>(index)); }

    // Bullets marked by setEnemyBulletsDead still count here, until the next update removes them.
    int liveBullets() const
    {
        return static_cast<int>(std::count_if(pool->bullets.begin(), pool->bullets.end(),
                                              [](const EnemyBullet& bullet) { return bullet.live(); }));
    }

    // A class without live particles has no entry, so comparing the whole map also proves that no
    // other effect was made.
    std::map<std::string, int> particlesByClass() const
    {
        std::map<std::string, int> counts;
        for (const Particle& particle : level->particlesManager->particles) {
            if (particle.live()) ++counts[particle.particleSprite->className()];
        }
        return counts;
    }

    // Gives the first match in pool order, not the newest, and null if there is none. Tests that
    // read its fields do so while a single particle of that class is live, or where all of them
    // would agree.
    const Particle* particleOf(const std::string& className) const
    {
        for (const Particle& particle : level->particlesManager->particles) {
            if (particle.live() && particle.particleSprite->className() == className) return &particle;
        }
        return nullptr;
    }

    // Owned by the level. It dangles once exitLevel() has run, so the teardown tests gather what
    // they need from it beforehand.
    EnemyBulletsManager* pool = nullptr;
};

// Each kind is fired into a used slot, since a reused slot must take every field from the new
// shot.
TEST_F(EnemyBulletsTest, EachKindMakesItsClipAndSetsEverySlotFieldOnEachShot)
{
    const struct {
        BulletKind kind;
        const char* clip;
        double radius;
        // The base figure, before the monster's factor of 1.25. A cluster bullet has 0 because it
        // never hits by itself.
        int damages;
        // A boss bullet starts invisible and gains 0.1 on its first update; the others are opaque
        // at once.
        double alpha;
    } rows[] = {
        {BulletKind::Small, "SmallBulletSprite", 3, 4, 1},
        {BulletKind::Spinning, "SpinningBulletSprite", 3, 1, 1},
        {BulletKind::Plasma, "PlasmaBulletSprite", 6, 8, 1},
        {BulletKind::Missile, "MissileBulletSprite", 6, 12, 1},
        {BulletKind::TankMissile, "TankMissileBulletSprite", 6, 12, 1},
        {BulletKind::Boss, "BossBulletSprite", 8, 20, 0},
        {BulletKind::Cluster, "ClusterBulletSprite", 6, 0, 1},
    };
    for (const auto& row : rows) {
        // The slot first holds a boss bullet well into its wave, so nothing of it may linger.
        pool->lastUsedBullet = 0;
        pool->pushBullet(BulletKind::Boss, 300, 300, 1, 0, 1, 2);
        tick(5);
        // The boss shot moved the index on to 1. Winding it back makes the next shot overwrite
        // that same slot.
        pool->lastUsedBullet = 0;
        // After the kind come x, y, xVel, yVel, friction, wave mode and rotation. The values
        // differ from the boss shot's, so anything left over would show.
        pool->pushBullet(row.kind, 250, 320, -2, 1, 0.9, 0, 45);
        const EnemyBullet& bullet = slot(0);
        ASSERT_TRUE(bullet.live());
        EXPECT_EQ(bullet.bulletSprite->className(), row.clip);
        EXPECT_TRUE(platform::ArtCatalogue::Has(row.clip)) << row.clip;
        EXPECT_EQ(bullet.bulletSprite->rotation, 45);
        EXPECT_EQ(bullet.bulletSprite->alpha, row.alpha) << row.clip;
        EXPECT_EQ(bullet.radius, row.radius) << row.clip;
        EXPECT_EQ(bullet.damages, row.damages) << row.clip;
        EXPECT_EQ(bullet.counter, 0) << row.clip;
        EXPECT_EQ(bullet.foo, 0) << row.clip;
        EXPECT_EQ(bullet.originalYPos, 320) << row.clip;
        EXPECT_FALSE(bullet.dead);
        EXPECT_EQ(bullet.xVel, -2);
        EXPECT_EQ(bullet.friction, 0.9);
        EXPECT_EQ(bullet.bulletSprite->parent(), Utils::world.get());
        EXPECT_EQ(bullet.hitSprite, nullptr) << "markers only on level 1";
    }
}

TEST_F(EnemyBulletsTest, TheRingHoldsExactly128AndTheNextShotReplacesTheOldest)
{
    for (int i = 0; i < EnemyBulletsManager::bulletsAmount; ++i) {
        // The x names the slot: slot i holds the bullet at 200 + i. The last stands at 327, inside
        // the kill box, though no update runs here.
        pool->pushBullet(BulletKind::Small, 200 + i, 300, 0, 0, 1);
    }
    EXPECT_EQ(liveBullets(), 128);
    // After slot 127 the index wraps to 0, which is by then the oldest bullet.
    EXPECT_EQ(pool->lastUsedBullet, 0);
    // Holding the handle lets the clip be examined after its slot has been given to another
    // bullet.
    const ClipPtr first = slot(0).bulletSprite;
    pool->pushBullet(BulletKind::Plasma, 100, 300, 0, 0, 1);
    EXPECT_EQ(first->parent(), nullptr) << "gone at once, with no effect";
    EXPECT_EQ(slot(0).bulletSprite->className(), "PlasmaBulletSprite");
    EXPECT_EQ(slot(1).xPos, 201) << "the next oldest is still there";
    EXPECT_EQ(pool->lastUsedBullet, 1);
    EXPECT_EQ(liveBullets(), 128);
    EXPECT_EQ(pool->bulletsFired, 129);
    EXPECT_TRUE(particlesByClass().empty());
}

TEST_F(EnemyBulletsTest, AShotFromAboveY160OrNotANumberMakesNothing)
{
    // Taken before the refused shots: they must add no clip, take no slot and leave bulletsFired
    // alone.
    const int children = Utils::world->numChildren();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    pool->pushBullet(BulletKind::Small, 200, 159.9, 0, 0, 1);
    pool->pushBullet(BulletKind::Small, nan, 300, 0, 0, 1);
    pool->pushBullet(BulletKind::Small, 200, 300, nan, 0, 1);
    pool->pushBullet(BulletKind::Small, 200, std::numeric_limits<double>::infinity(), 0, 0, 1);
    EXPECT_EQ(Utils::world->numChildren(), children);
    EXPECT_EQ(pool->lastUsedBullet, 0);
    EXPECT_EQ(pool->bulletsFired, 0);
    // The limit itself is allowed: 159.9 is refused, 160 is taken.
    pool->pushBullet(BulletKind::Small, 200, 160, 0, 0, 1);
    EXPECT_TRUE(slot(0).live());
    EXPECT_EQ(pool->bulletsFired, 1);
    // Shots are counted under whoever fired them, refused apart from taken.
    pool->pushBullet(BulletKind::Small, 200, 100, 0, 0, 1, 0, 0.0, "flyNormal");
    pool->pushBullet(BulletKind::Small, 200, 150, 0, 0, 1, 0, 0.0, "flyNormal");
    pool->pushBullet(BulletKind::Small, 200, 300, 0, 0, 1, 0, 0.0, "flyNormal");
    pool->pushBullet(BulletKind::Spinning, 200, 10, 0, 0, 1, 0, 0.0, "TurretDecoration");
    // The four refused shots without a name fall under "unnamed". A name gets an entry in a map
    // only with its first shot of that sort, so TurretDecoration is absent from the fired ones.
    const std::map<std::string, int, std::less<>> dropped{{"unnamed", 4}, {"flyNormal", 2}, {"TurretDecoration", 1}};
    EXPECT_EQ(pool->shotsDropped, dropped);
    const std::map<std::string, int, std::less<>> fired{{"unnamed", 1}, {"flyNormal", 1}};
    EXPECT_EQ(pool->shotsFired, fired);
}

TEST_F(EnemyBulletsTest, TheFistBlocksWithoutDamageAndTheBodyTakesOneAndAQuarterTimesTheDamage)
{
    placeFist({300, 300});
    pool->pushBullet(BulletKind::Small, 330.5, 300, 0, 0, 1); // inside 31 px of the fist
    pool->pushBullet(BulletKind::Small, 331.5, 300, 0, 0, 1); // just outside
    tick();
    EXPECT_FALSE(slot(0).live());
    EXPECT_TRUE(slot(1).live());
    const Particle* mark = particleOf("SmallBulletImpactParticleSprite");
    ASSERT_NE(mark, nullptr);
    // The mark sits 3 px left of where the bullet was: 330.5 - 3.
    EXPECT_EQ(mark->xPos, 327.5);
    // Reading the sounds also uses them up; the second reading below holds only what came after
    // this one.
    EXPECT_EQ(plays(), std::vector<std::string>{"SoundBullet"});
    EXPECT_EQ(hero->ENERGY, 100);

    const Vec2 head = head1();
    pool->pushBullet(BulletKind::Small, head.x, std::max(head.y, 160.0), 0, 0, 1);
    // About 38 px from the head's centre, within a missile's reach of 6 + 48 = 54.
    pool->pushBullet(BulletKind::Missile, head.x + 20, std::max(head.y, 160.0) + 20, 0, 0, 1);
    tick();
    // Small: 4 x 1.25 = 5. Missile: 12 x 1.25 = 15.
    EXPECT_EQ(hero->ENERGY, 100 - 5 - 15);
    // An unblocked small bullet is silent but for the monster's hurt; a missile always blasts.
    const std::vector<std::string> played = plays();
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0], "SoundHurt");
    EXPECT_TRUE(played[1].starts_with("SoundExplosion")) << played[1];
    // One of the two impact marks is still the one from the fist, since particles do not age here.
    EXPECT_EQ(particlesByClass(), (std::map<std::string, int>{{"ExplosionParticleSprite", 1},
                                                               {"SmallBulletImpactParticleSprite", 2},
                                                               {"SmokeParticleSprite40", 1}}));
    // The blast: smoke that slows by 0.98 a frame and an explosion that stays put.
    EXPECT_EQ(particleOf("SmokeParticleSprite40")->friction, 0.98);
    EXPECT_EQ(particleOf("ExplosionParticleSprite")->friction, 0);
    EXPECT_EQ(particleOf("SmallBulletImpactParticleSprite")->friction, 0);
}

TEST_F(EnemyBulletsTest, ABulletInReachOfFistAndHeadAtOnceIsOnlyBlocked)
{
    const Vec2 head = head1();
    placeFist(head);
    // A boss bullet would cost 20 x 1.25 = 25 energy if the head were tested first or as well.
    pool->pushBullet(BulletKind::Boss, head.x, std::max(head.y, 160.0), 0, 0, 1);
    tick();
    EXPECT_FALSE(slot(0).live());
    EXPECT_EQ(hero->ENERGY, 100);
    EXPECT_EQ(plays(), std::vector<std::string>{"SoundBullet"});
    // A blocked boss bullet leaves a particle of its own clip class instead of the small impact
    // mark.
    const Particle* ring = particleOf("BossBulletSprite");
    ASSERT_NE(ring, nullptr);
    EXPECT_EQ(ring->friction, 0.98);
}

TEST_F(EnemyBulletsTest, WithTheMagnetEveryBulletMovesFourTimesItsVelocityAndNearOnesArePulled)
{
    hero->CURRENT_POWER = Hero::POWER_MAGNET;
    // Level with the bullet, so the pull has no vertical part.
    placeFist({150, 420});
    pool->pushBullet(BulletKind::Small, 390, 420, -4, 0, 1); // 240 px from the fist: not pulled
    tick();
    // 390 - 4 x 4 = 374. The pull is worked out from the place before the move: there the distance
    // is 240 and k is 0, so the velocity stays as fired.
    EXPECT_EQ(slot(0).xPos, 374);
    EXPECT_EQ(slot(0).xVel, -4);
    tick(); // 224 px: k = 16 / 512, toward the unit vector (-1, 0)
    // -4 + 3 x 0.03125 = -3.90625, so the bullet moves 15.625 px. The slot keeps the pulled
    // velocity itself, not four times it.
    const double pulled = -4 + (-1 + 4) * 16.0 / 512.0;
    EXPECT_DOUBLE_EQ(slot(0).xVel, pulled);
    EXPECT_DOUBLE_EQ(slot(0).xPos, 374 + 4 * pulled);

    // Losing the power ends the fourfold step, but the velocity already bent by the magnet stays.
    hero->CURRENT_POWER = Hero::POWER_NONE;
    const double x = slot(0).xPos;
    tick();
    EXPECT_DOUBLE_EQ(slot(0).xPos, x + pulled) << "without the magnet it moves by its velocity";
}

TEST_F(EnemyBulletsTest, AMissileSagsForElevenUpdatesThenClimbsLeftTrailingSmoke)
{
    ScriptedRandom::Script({});
    pool->pushBullet(BulletKind::Missile, 380, 300, -1, 0, 1);
    EnemyBullet& missile = slot(0);
    for (int update = 1; update <= 11; ++update) {
        tick();
        EXPECT_NEAR(missile.yVel, 0.2 * update, 1e-9) << update;
        EXPECT_EQ(missile.xVel, -1);
    }
    EXPECT_EQ(particleOf("SmokeParticleSprite40"), nullptr) << "no trail while it sags";
    // Decides the puff of the twelfth update: 51 leaves one, while 50, tried below, does not.
    ScriptedRandom::Script({0.51});
    tick(); // each change shows in the next move
    EXPECT_EQ(missile.xVel, -2);
    EXPECT_NEAR(missile.yVel, 2.1, 1e-9);
    EXPECT_NEAR(missile.xPos, 380 - 12, 1e-9);
    // Each move uses the speed from the update before: 0, 0.2 and so on to 2.0 add up to 0.2 x 55
    // = 11, and the twelfth move adds 2.2.
    EXPECT_NEAR(missile.yPos, 300 + 0.2 * 55 + 2.2, 1e-9);
    const Particle* puff = particleOf("SmokeParticleSprite40");
    ASSERT_NE(puff, nullptr);
    // The missile flies left, so 16 px to the right is behind it.
    EXPECT_NEAR(puff->xPos, missile.xPos + 16, 1e-9);
    EXPECT_EQ(puff->particleSprite->scaleX, 0.5);
    EXPECT_EQ(puff->particleSprite->scaleY, 0.5);
    EXPECT_NEAR(puff->yPos, missile.yPos, 1e-9);
    EXPECT_EQ(puff->xVel, 0);
    EXPECT_EQ(puff->yVel, 0);
    EXPECT_EQ(puff->friction, 0.98);
    EXPECT_EQ(Utils::world->getChildAt(0), puff->particleSprite) << "the trail goes behind everything";
    ScriptedRandom::Script({0.5});
    tick();
    EXPECT_EQ(particlesByClass()["SmokeParticleSprite40"], 1) << "a draw of 50 leaves no puff";

    pool->pushBullet(BulletKind::TankMissile, 300, 300, -2, 0, 1);
    tick(2);
    // The speed grows by a tenth after each move: first 2 px, then 2.2, leaving 2.42 for the next.
    EXPECT_NEAR(slot(1).xPos, 300 - 2 - 2.2, 1e-9);
    EXPECT_NEAR(slot(1).xVel, -2 * 1.1 * 1.1, 1e-9);
}

TEST_F(EnemyBulletsTest, ASpinningBulletTurnsTwentyTwoAndAHalfDegreesClockwiseAnUpdate)
{
    pool->pushBullet(BulletKind::Spinning, 300, 300, -2, 0, 1, 0, 10);
    // A control with the same starting angle, which must keep it.
    pool->pushBullet(BulletKind::Small, 300, 320, -2, 0, 1, 0, 10);
    tick();
    EXPECT_DOUBLE_EQ(slot(0).bulletSprite->rotation, 32.5);
    tick(3);
    EXPECT_DOUBLE_EQ(slot(0).bulletSprite->rotation, 100);
    EXPECT_DOUBLE_EQ(slot(1).bulletSprite->rotation, 10) << "only the turret's bullet spins";
}

TEST_F(EnemyBulletsTest, ABossBulletFadesInAndSwingsFortyEightPixelsAboutItsFiringLine)
{
    // Three bullets from one point differ only in wave mode, so their heights can be compared
    // update by update.
    pool->pushBullet(BulletKind::Boss, 300, 300, 0, 0, 1, 1);
    pool->pushBullet(BulletKind::Boss, 300, 300, 0, 0, 1, 2);
    pool->pushBullet(BulletKind::Boss, 300, 300, 0, 0, 1, 0);
    double low = 300;
    double high = 300;
    for (int update = 1; update <= 63; ++update) {
        tick();
        const double swing = slot(0).yPos - 300;
        if (update == 1) {
            EXPECT_GT(swing, 0) << "mode 1 starts downward";
            EXPECT_NEAR(slot(0).bulletSprite->alpha, 0.1, 1e-9);
        }
        EXPECT_NEAR(slot(1).yPos - 300, -swing, 1e-9) << "mode 2 mirrors it";
        EXPECT_EQ(slot(2).yPos, 300);
        low = std::min(low, slot(0).yPos);
        high = std::max(high, slot(0).yPos);
    }
    // The peak may fall between two updates, hence the tolerance around 300 + 48 and 300 - 48.
    EXPECT_NEAR(high, 348, 0.05);
    EXPECT_NEAR(low, 252, 0.05);
    EXPECT_NEAR(slot(0).yPos, 300, 1) << "a full swing takes about 63 updates";
    // The fade stops at exactly 1, however many updates follow.
    EXPECT_EQ(slot(0).bulletSprite->alpha, 1);
}

TEST_F(EnemyBulletsTest, AClusterBulletBurstsIntoTwelveSmallBulletsAtItsTenthUpdate)
{
    placeFist({200, 300});
    pool->pushBullet(BulletKind::Cluster, 200, 300, 0, 0, 1);
    const ClipPtr cluster = slot(0).bulletSprite;
    tick(9);
    EXPECT_EQ(liveBullets(), 1);
    EXPECT_TRUE(particlesByClass().empty()) << "it never hits, not even at the fist";
    // The fist must be gone before the burst, because the new bullets move and are tested in the
    // same pass and would be blocked there.
    placeFist({2000, 2000});
    ScriptedRandom::Script({0.75, 0.25});
    tick();
    EXPECT_EQ(cluster->parent(), nullptr);
    EXPECT_EQ(liveBullets(), 12);
    // The cluster and its twelve.
    EXPECT_EQ(pool->bulletsFired, 13);
    // Fired into later slots, they moved in the same pass: the first straight down.
    EXPECT_EQ(slot(1).bulletSprite->className(), "SmallBulletSprite");
    EXPECT_NEAR(slot(1).xPos, 200, 1e-9);
    EXPECT_NEAR(slot(1).yPos, 308, 1e-9);
    // The twelve leave 30 degrees apart at 8 px an update. Slot 4 holds the fourth, three steps or
    // 90 degrees on from straight down, so it flies right.
    EXPECT_NEAR(slot(4).xVel, 8, 1e-9);
    EXPECT_NEAR(slot(4).yVel, 0, 1e-9);
    EXPECT_EQ(slot(4).friction, 1);
    EXPECT_EQ(particlesByClass(),
              (std::map<std::string, int>{{"ExplosionParticleSprite", 1}, {"SmokeParticleSprite40", 1}}));
    // Smoke drifting at (0.75 x 2 - 1, 0.25 x 2 - 1) and slowing by 0.98; the explosion stays put.
    const Particle* smoke = particleOf("SmokeParticleSprite40");
    EXPECT_EQ(smoke->xVel, 0.5);
    EXPECT_EQ(smoke->yVel, -0.5);
    EXPECT_EQ(smoke->friction, 0.98);
    EXPECT_EQ(particleOf("ExplosionParticleSprite")->friction, 0);
    EXPECT_TRUE(level->camera->verShakeTime);
    EXPECT_EQ(plays(), std::vector<std::string>{}) << "blocked small bullets sound, the burst does not";
}

TEST_F(EnemyBulletsTest, BurstBulletsInEarlierSlotsWaitForTheNextPassAndTheBurstMayRefillItsOwnSlot)
{
    // Puts the cluster in the last slot, so its burst wraps round into slots 0 to 11, which this
    // pass has already visited.
    pool->lastUsedBullet = 127;
    pool->pushBullet(BulletKind::Cluster, 200, 300, 0, 0, 1);
    tick(10);
    EXPECT_EQ(liveBullets(), 12);
    EXPECT_EQ(slot(0).yPos, 300) << "slot 0 comes before 127: not moved yet";
    EXPECT_EQ(slot(11).yPos, 300);

    // Clears the first burst, which would otherwise spoil the count of 12 at the end.
    pool->setEnemyBulletsDead();
    tick(); // the twelve go
    pool->lastUsedBullet = 40;
    pool->pushBullet(BulletKind::Cluster, 200, 300, 0, 0, 1);
    tick(9);
    // Firing the cluster moved the index on to 41. Set back, the burst fills slots 40 to 51, so
    // retiring the cluster must not wipe the bullet that has just taken its place.
    pool->lastUsedBullet = 40; // the first small bullet lands in the cluster's own slot
    tick();
    ASSERT_TRUE(slot(40).live());
    EXPECT_EQ(slot(40).bulletSprite->className(), "SmallBulletSprite");
    EXPECT_FALSE(slot(40).dead);
    EXPECT_EQ(slot(40).yPos, 300) << "filled during its own slot's turn: moves next pass";
    EXPECT_EQ(liveBullets(), 12);
}

TEST_F(EnemyBulletsTest, AClusterLeavingTheViewVanishesAndOneBurstingAboveY160FiresNothing)
{
    pool->pushBullet(BulletKind::Cluster, 405, 300, 2, 0, 1);
    // After six updates it is at 417 and 417 - 6 = 411 is still inside; the seventh takes it out,
    // three short of its burst.
    tick(7); // x 419: x - 6 > 412
    EXPECT_EQ(liveBullets(), 0);
    EXPECT_TRUE(particlesByClass().empty());

    // With the view's top at 0 the cluster can climb to 200 - 6 x 10 = 140 and still be in view
    // when it bursts.
    level->camera->yPos = 0;
    pool->pushBullet(BulletKind::Cluster, 200, 200, 0, -6, 1);
    tick(10); // bursts at y 140
    EXPECT_EQ(liveBullets(), 0);
    // Only the two clusters count. The twelve small shots are refused for their height, while
    // smoke, explosion and shake come all the same.
    EXPECT_EQ(pool->bulletsFired, 2);
    EXPECT_EQ(particlesByClass(),
              (std::map<std::string, int>{{"ExplosionParticleSprite", 1}, {"SmokeParticleSprite40", 1}}));
    EXPECT_TRUE(level->camera->verShakeTime);
}

TEST_F(EnemyBulletsTest, ClearedBulletsRunOneLastUpdateInWhichTheyCanBeBlockedButNotHurt)
{
    pool->pushBullet(BulletKind::Cluster, 300, 300, 0, 0, 1);
    // Leaves the cluster one update short of its burst, so that its last update is the tenth.
    tick(9);
    placeFist({400, 300});
    const Vec2 head = head1();
    pool->pushBullet(BulletKind::Small, 410, 300, 0, 0, 1);                        // at the fist
    pool->pushBullet(BulletKind::Plasma, head.x, std::max(head.y, 160.0), 0, 0, 1); // on the head
    pool->pushBullet(BulletKind::Small, 300, 400, 0, 0, 1);                        // elsewhere
    // Marks only the bullets in flight now. The burst comes later, so its bullets are live and
    // survive the pass.
    pool->setEnemyBulletsDead();
    EXPECT_EQ(liveBullets(), 4) << "nothing is removed yet";
    tick();
    EXPECT_EQ(hero->ENERGY, 100);
    EXPECT_EQ(plays(), std::vector<std::string>{"SoundBullet"});
    EXPECT_EQ(particlesByClass()["SmallBulletImpactParticleSprite"], 1);
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(slot(i).live()) << i;
    EXPECT_EQ(liveBullets(), 12) << "the cluster still burst, into live bullets";
}

TEST_F(EnemyBulletsTest, DrawingRoundsHalvesUpAndPutsBulletsAndTheirMarkersOnTop)
{
    open(1);
    level->camera->xPos = 10;
    pool->pushBullet(BulletKind::Small, 20.5, 300.5, 0, 0, 1);
    pool->pushBullet(BulletKind::Small, 7.5, 299.5, 0, 0, 1);
    const EnemyBullet& first = slot(0);
    ASSERT_NE(first.hitSprite, nullptr);
    EXPECT_EQ(first.hitSprite->className(), "HitSprite");
    EXPECT_EQ(first.hitSprite->scaleX, 1.5);
    Utils::world->addChild(platform::ArtCatalogue::Create("SmokeParticleSprite20")); // something drawn later on top
    pool->updateScreenPosition(*level->camera);
    // 20.5 - 10 = 10.5 gives 11, and 300.5 - 200 = 100.5 gives 101. Halves go toward positive
    // infinity, which shows only with the negative one below.
    EXPECT_EQ(first.bulletSprite->x, 11);
    EXPECT_EQ(first.bulletSprite->y, 101);
    EXPECT_EQ(slot(1).bulletSprite->x, -2) << "-2.5 rounds up to -2";
    EXPECT_EQ(slot(1).bulletSprite->y, 100);
    EXPECT_EQ(first.hitSprite->x, 11);
    // Bullets are raised in slot order, each followed by its marker, so the last slot's marker
    // ends on top of all, above the smoke clip added after the shots.
    const int top = Utils::world->numChildren() - 1;
    EXPECT_EQ(Utils::world->getChildAt(top), slot(1).hitSprite);
    EXPECT_EQ(Utils::world->getChildAt(top - 1), slot(1).bulletSprite);
    EXPECT_EQ(Utils::world->getChildAt(top - 2), first.hitSprite);
    EXPECT_EQ(Utils::world->getChildAt(top - 3), first.bulletSprite);

    const ClipPtr marker = slot(1).hitSprite;
    level->camera->xPos = 20;
    tick(); // x 7.5 + 3 < 20: out of the view
    EXPECT_FALSE(slot(1).live());
    EXPECT_EQ(marker->parent(), nullptr) << "the marker goes with its bullet";
}

TEST_F(EnemyBulletsTest, PauseStopsTheBulletClipsAndLeavesTheMarkersPlaying)
{
    open(1);
    pool->pushBullet(BulletKind::Plasma, 300, 300, 0, 0, 1);
    pool->stopAllSprites();
    EXPECT_FALSE(slot(0).bulletSprite->isPlaying());
    EXPECT_TRUE(slot(0).hitSprite->isPlaying());
    pool->playAllSprites();
    EXPECT_TRUE(slot(0).bulletSprite->isPlaying());
}

// Teardown in each order in which an enemy, its bullets and the level can go: the sanitizer
// run checks that no side reaches the other after it is gone.
class EnemyBulletsTeardownTest : public EnemyBulletsTest {
protected:
    // The copied handles keep the clips alive after the pool is gone, so their parent can still be
    // asked. On level 1 each bullet gives two, itself and its marker.
    std::vector<ClipPtr> liveClips() const
    {
        std::vector<ClipPtr> clips;
        for (const EnemyBullet& bullet : pool->bullets) {
            if (bullet.bulletSprite) clips.push_back(bullet.bulletSprite);
            if (bullet.hitSprite) clips.push_back(bullet.hitSprite);
        }
        return clips;
    }

    static void expectOutOfTheWorld(const std::vector<ClipPtr>& clips)
    {
        for (const ClipPtr& clip : clips) EXPECT_EQ(clip->parent(), nullptr) << clip->className();
    }
};

TEST_F(EnemyBulletsTeardownTest, BulletsOutliveTheEnemyThatFiredThemAndGoWithTheLevel)
{
    open(1);
    // Kept out of the level's roster, so the test alone decides when it dies.
    auto enemy = std::make_unique<PlainEnemy>(*level, 380, 300);
    enemy->shootSingle();
    enemy->shootSingle();
    enemy->destroyEnemy();
    enemy.reset();
    tick(3);
    EXPECT_EQ(liveBullets(), 2);
    // Three updates at 4 px have carried it 12 px left of the enemy's 380.
    EXPECT_NEAR(slot(0).xPos, 368, 1e-9);
    const std::vector<ClipPtr> clips = liveClips();
    ASSERT_EQ(clips.size(), 4u);
    level->exitLevel();
    expectOutOfTheWorld(clips);
}

TEST_F(EnemyBulletsTeardownTest, AtLevelExitThePoolGoesLastAfterTheMonsterCameraAndParticles)
{
    open(1);
    // An enemy still in the roster and its bullets in flight when the level ends.
    level->enemiesManager->enemies.push_back(std::make_unique<PlainEnemy>(*level, 380, 300));
    level->enemiesManager->enemies.back()->shootSingle();
    pool->pushBullet(BulletKind::Cluster, 300, 300, 0, 0, 1);
    pool->pushBullet(BulletKind::Missile, 300, 300, 0, 0, 1);
    tick(2);
    const std::vector<ClipPtr> clips = liveClips();
    ASSERT_EQ(clips.size(), 6u);
    level->exitLevel();
    expectOutOfTheWorld(clips);
    EXPECT_EQ(level->enemyBulletsManager, nullptr);
}

TEST_F(EnemyBulletsTeardownTest, APoolDestroyedTwiceOrBeforeTheLevelStaysInert)
{
    for (int i = 0; i < 5; ++i) pool->pushBullet(BulletKind::Boss, 300, 300, 0, 0, 1, 1);
    const std::vector<ClipPtr> clips = liveClips();
    // Empties the pool, but the object still belongs to the level, so the calls below reach a
    // valid manager with a null level and must do nothing.
    pool->destroyEnemyBulletsManager();
    expectOutOfTheWorld(clips);
    EXPECT_EQ(pool->level, nullptr);
    pool->destroyEnemyBulletsManager();
    pool->pushBullet(BulletKind::Small, 300, 300, 0, 0, 1);
    pool->setEnemyBulletsDead();
    tick();
    pool->updateScreenPosition(*level->camera);
    EXPECT_EQ(liveBullets(), 0);
    // The shot fired after the pool was destroyed is not counted.
    EXPECT_EQ(pool->bulletsFired, 5);
    level->exitLevel(); // destroys the pool a third time
}

} // namespace
} // namespace quakemor
