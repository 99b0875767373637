/*
 * Drives the missile weapon by hand, without waiting for real contacts: missiles are put straight
 * into the weapons manager's list, and brick and enemy hits are reported through its hitBrick and
 * hitEnemy with the missile's fixture. What a break causes is then read from the queued
 * explosions, the recorded sounds and the particles. Time matters in two ways: a missile takes no
 * hit until enough of its own updates have run, and a broken one stays in the list until the
 * manager's next update. The remaining tests cover the body and its pin, the glow under the fist,
 * the sprite and its marker, the pause, and layout markers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "entities/enemies/HeliEnemy.h"
#include "entities/enemies/SmallTankEnemy.h"
#include "game/levels/destructions/MissileFixture.h"
#include "levels/Camera.h"
#include "levels/ScriptManager.h"
#include "levels/buildings/Properties.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {
namespace {

// Adds to the missile fixture a count of what one break shows and sounds, so a test can tell one
// break from two or none.
class MissileWeaponTest : public MissileFixture {
protected:
    /// The effects of breaking, counted since the last call.
    struct Effects {
        int thunders = 0;
        int flashes = 0;
        int halves = 0;
    };
    // Call it once just before the action to drop whatever came earlier, then again to read what
    // the action caused. Each call moves the baseline and also empties the whole sound recording,
    // through played().
    Effects effects()
    {
        const std::map<std::string, int> counts = particlesByClass();
        const auto count = [&counts](const char* name) { return counts.contains(name) ? counts.at(name) : 0; };
        Effects now{played("SoundThunder"), count("FlashParticleSprite"), count("MissileWeaponBrokenParticleSprite")};
        // The thunder count needs no subtraction because played() clears the recorder on each
        // call. The particle counts are totals, so the last totals are taken off.
        Effects since{now.thunders, now.flashes - seen_.flashes, now.halves - seen_.halves};
        seen_ = now;
        return since;
    }

    // The particle totals at the last call. They start at zero, so a first call reports everything
    // present.
    Effects seen_;
};

TEST_F(MissileWeaponTest, MadeWhereAskedAsAPinnedBulletBodyThatTouchesNothing)
{
    MissileWeapon& missile = looseMissile(300, 150);
    EXPECT_EQ(missile.xPos, 300);
    EXPECT_EQ(missile.yPos, 150);
    EXPECT_EQ(missile.weaponSprite->className(), "MissileWeaponSprite");
    EXPECT_EQ(missile.weaponTargetSprite->className(), "WeaponTargetSprite");
    // The marker is made directly in front of its missile's picture in the world layer.
    EXPECT_EQ(Utils::world->getChildIndex(missile.weaponTargetSprite.get()),
              Utils::world->getChildIndex(missile.weaponSprite.get()) + 1);
    ASSERT_NE(missile.body, nullptr);
    EXPECT_EQ(missile.body->GetType(), b2_dynamicBody);
    EXPECT_TRUE(missile.body->IsBullet());
    EXPECT_FALSE(missile.body->IsFixedRotation());
    EXPECT_FLOAT_EQ(missile.body->GetPosition().x, platform::toMetres(300.0));
    EXPECT_FLOAT_EQ(missile.body->GetPosition().y, platform::toMetres(150.0));
    ASSERT_EQ(missile.fixtures.size(), 1u);
    b2Fixture& fixture = *missile.fixtures[0];
    EXPECT_FLOAT_EQ(fixture.GetDensity(), 5.0f);
    EXPECT_FLOAT_EQ(fixture.GetRestitution(), 0.1f);
    EXPECT_FLOAT_EQ(fixture.GetFriction(), 0.2f);
    // With no category and no mask bits, Box2D's filter finds no match with other fixtures, so a
    // new missile passes through everything until setNewFilterData() is called.
    EXPECT_EQ(fixture.GetFilterData().categoryBits, 0);
    EXPECT_EQ(fixture.GetFilterData().maskBits, 0);
    EXPECT_TRUE(Properties::Of(fixture)->isWeapon);
    const b2Vec2 size = fixture.GetAABB(0).upperBound - fixture.GetAABB(0).lowerBound;
    // Box2D widens a polygon's box by its radius on both sides, so two radii come off before
    // comparing with the 112 by 8 shape.
    const double skin = 2 * platform::toPixels(b2_polygonRadius);
    EXPECT_NEAR(platform::toPixels(size.x) - skin, 112, 0.2);
    EXPECT_NEAR(platform::toPixels(size.y) - skin, 8, 0.2);

    // The pin holds it where it was made.
    ASSERT_NE(missile.revoluteJoint, nullptr);
    // Thirty frames of gravity would move a free body far more than the half pixel allowed here.
    ticks(30);
    EXPECT_NEAR(platform::toPixels(missile.body->GetPosition().y), 150, 0.5);
    missile.destroyJoint();
    EXPECT_EQ(missile.revoluteJoint, nullptr);
    ticks(10);
    EXPECT_GT(platform::toPixels(missile.body->GetPosition().y), 160) << "unpinned, it falls";

    missile.setNewFilterData();
    // Category 2 and a full mask: from here the missile can touch whatever accepts category 2.
    EXPECT_EQ(fixture.GetFilterData().categoryBits, 2);
    EXPECT_EQ(fixture.GetFilterData().maskBits, 0xFFFF);
}

// A hit needs both conditions: an impulse of at least 25 and ten finished updates. Below either
// one, the contact queues nothing at all, not even the brick's blast.
TEST_F(MissileWeaponTest, ABrickContactBreaksItFromImpulse25OnceTheCooldownHasRunOut)
{
    const struct {
        const char* name;
        int updates;
        double impulse;
        bool breaks;
    } rows[] = {
        {"24.9 after the cooldown", 10, 24.9, false},
        {"25 after the cooldown", 10, 25.0, true},
        {"a hard contact in its 9th update", 9, 500.0, false},
        {"25 long after the cooldown", 40, 25.0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MissileWeapon& missile = looseMissile(300, 150);
        for (int i = 0; i < row.updates; ++i) missile.update();
        // The counter stops at 10, so 40 updates leave it at 10 and the missile is as ready as
        // after exactly ten.
        EXPECT_EQ(missile.lastHit, std::min(row.updates, 10));
        // Drops the effects of the earlier rows, so the counts below belong to this row.
        effects();
        const std::vector<int> before = queuedBlasts();
        weapons().hitBrick(missile.fixtures[0], row.impulse, 320, 200);
        // A second brick of the same physics step.
        weapons().hitBrick(missile.fixtures[0], row.impulse, 336, 200);

        // The second contact came after the missile broke, so it must add neither a hit nor a
        // blast.
        EXPECT_EQ(missile.destroy, row.breaks);
        EXPECT_EQ(missile.hitAmount, row.breaks ? 1 : 0);
        std::vector<int> blasts = before;
        if (row.breaks) {
            // The brick gets 0.7 of the impulse, and a quarter of that is the radius: 0.7 * 25 / 4
            // = 4.375, cut to 4.
            blasts.push_back(static_cast<int>(0.7 * row.impulse / 4)); // the brick's, at its centre
            blasts.push_back(240);                                      // the missile's own
        }
        EXPECT_EQ(queuedBlasts(), blasts);
        if (row.breaks) {
            // The count of live blasts works as an index here because the queue was emptied after
            // the previous row and holds no empty slots.
            EXPECT_EQ(level->explosionsManager->explosions[before.size()]->origin.x, 320);
            EXPECT_DOUBLE_EQ(level->explosionsManager->explosions[before.size()]->energy, 2);
            EXPECT_EQ(level->explosionsManager->explosions[before.size() + 1]->origin.x, 300);
            EXPECT_EQ(level->explosionsManager->explosions[before.size() + 1]->origin.y, 150);
        }
        const Effects seen = effects();
        EXPECT_EQ(seen.thunders, row.breaks ? 1 : 0);
        EXPECT_EQ(seen.flashes, row.breaks ? 1 : 0);
        EXPECT_EQ(seen.halves, row.breaks ? 2 : 0);
        level->explosionsManager->explosions.clear();
        // The punch point list must go as well: two rows hit at (320, 200) with 25, and a repeat
        // at a listed point would be dropped.
        level->explosionsManager->storedExplosions.reset();
        // Clears the sound guards, so that the next row's thunder can be heard.
        SoundSystem::Update();
    }
}

TEST_F(MissileWeaponTest, TheHalvesFlyApartAlongTheMissileAndTheFlashCoversTheView)
{
    MissileWeapon& missile = looseMissile(300, 150);
    missile.destroyJoint();
    const double angle = 0.5;
    missile.body->SetTransform(missile.body->GetPosition(), static_cast<float>(angle));
    // Brings the sprite to the body's new angle before the break, since setting the transform
    // moves the body alone.
    missile.updateScreenPosition(*level->camera);
    cool(missile);
    // Counts a hit directly, without a brick or an enemy. After the cooldown one hit is enough to
    // break the missile.
    missile.increaseHit();
    ASSERT_TRUE(missile.destroy);

    const auto halves = particlesOf("MissileWeaponBrokenParticleSprite");
    ASSERT_EQ(halves.size(), 2u);
    for (const Particle* half : halves) {
        // Frame 1 is the nose, which flies against the body's axis; the other half flies along it.
        const bool nose = half->particleSprite->currentFrame() == 1;
        const double direction = nose ? -1.0 : 1.0;
        EXPECT_NEAR(half->xPos, 300, 1e-3);
        EXPECT_NEAR(half->yPos, 150, 1e-3);
        EXPECT_NEAR(half->particleSprite->rotation, angle * 180 / std::numbers::pi, 1e-3);
        EXPECT_DOUBLE_EQ(half->friction, 0.98);
        // Along the axis, each component scaled by its own factor in [1, 3).
        const double xFactor = half->xVel / (direction * std::cos(angle));
        // The sine of 0.5 is about 0.479, so the vertical speed lies between about 0.479 and 1.438
        // in size. Dividing by the signed component also checks the direction, as a wrong sign
        // gives a negative factor.
        const double yFactor = half->yVel / (direction * std::sin(angle));
        EXPECT_GE(xFactor, 1.0);
        EXPECT_LT(xFactor, 3.0);
        EXPECT_GE(yFactor, 1.0);
        EXPECT_LT(yFactor, 3.0);
    }
    // One half is the nose and the other the tail, not two of the same.
    EXPECT_NE(halves[0]->particleSprite->currentFrame(), halves[1]->particleSprite->currentFrame());
    const auto flash = particlesOf("FlashParticleSprite");
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_DOUBLE_EQ(flash[0]->xPos, 0);
    EXPECT_DOUBLE_EQ(flash[0]->yPos, 0);

    // It stays until the weapons' next update, which comes before the next physics step.
    EXPECT_NE(missile.body, nullptr);
    weapons().update();
    // The slot is emptied and not removed, which is why liveWeapons() counts the slots that are
    // not null.
    EXPECT_EQ(weapons().weapons.back(), nullptr);
    EXPECT_EQ(liveWeapons(), 0);
}

// Only an enemy still moved by its own motion is hit, and only that contact counts for the missile.
TEST_F(MissileWeaponTest, AnEnemyContactHitsAnEnemyUnderItsOwnControlAndBreaksTheMissileOnce)
{
    enum Target { IntactHelicopter, FallingHelicopter, Tank, NoEnemy };
    // The enemy's hit and the missile's break are separate results: during the cooldown the
    // helicopter is hit while the missile stays whole.
    const struct {
        const char* name;
        Target target;
        int updates;
        bool enemyHit;
        bool breaks;
    } rows[] = {
        {"an intact helicopter", IntactHelicopter, 10, true, true},
        {"an intact helicopter during the cooldown", IntactHelicopter, 5, true, false},
        {"a helicopter already falling", FallingHelicopter, 10, false, false},
        {"a tank, physics-driven from birth", Tank, 10, false, false},
        {"a fixture of no enemy", NoEnemy, 10, false, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        MissileWeapon& missile = looseMissile(300, 150);
        for (int i = 0; i < row.updates; ++i) missile.update();
        Enemy* enemy = nullptr;
        b2Fixture* struck = nullptr;
        if (row.target == Tank) {
            enemy = &adopt<SmallTankEnemy>(320, 272, "e_0_tankStand");
        } else if (row.target != NoEnemy) {
            enemy = &adopt<HeliEnemy>(320, 150);
            // This flag alone separates an intact helicopter from a falling one; the tank keeps
            // the value it was made with.
            enemy->PHYSICS_ENABLED = row.target == FallingHelicopter;
        }
        // The monster's own body serves as a fixture that belongs to no enemy.
        struck = enemy != nullptr ? enemy->fixtures[0] : level->hero->bodyFixture;
        effects();
        weapons().hitEnemy(missile.fixtures[0], struck, 0.5);
        if (enemy != nullptr) {
            EXPECT_EQ(enemy->hitAsap, row.enemyHit);
            EXPECT_EQ(enemy->ALIVE, !row.enemyHit);
        }
        EXPECT_EQ(missile.destroy, row.breaks);
        EXPECT_EQ(effects().thunders, row.breaks ? 1 : 0);
        // Without this a thunder in one row could keep the next one silent.
        SoundSystem::Update();
    }
}

// The brick comes first and breaks the missile with a radius of 0.7 * 80 / 4 = 14. The enemy
// contacts that follow find it already broken, so they hurt the enemies but add no second blast,
// flash or hit.
TEST_F(MissileWeaponTest, ABrickAndTwoEnemiesInOneStepMakeOneBreakAndHitBothEnemies)
{
    MissileWeapon& missile = looseMissile(300, 150);
    cool(missile);
    Enemy& first = adopt<HeliEnemy>(320, 150);
    Enemy& second = adopt<HeliEnemy>(280, 150);
    effects();
    weapons().hitBrick(missile.fixtures[0], 80, 320, 200);
    weapons().hitEnemy(missile.fixtures[0], first.fixtures[0], 0.5);
    weapons().hitEnemy(missile.fixtures[0], second.fixtures[0], 0.5);
    EXPECT_EQ(queuedBlasts(), (std::vector<int>{14, 240})) << "one brick blast, one missile blast";
    const Effects seen = effects();
    EXPECT_EQ(seen.thunders, 1);
    EXPECT_EQ(seen.flashes, 1);
    EXPECT_EQ(seen.halves, 2);
    EXPECT_TRUE(first.hitAsap) << "a broken missile still hits what it touches in that step";
    EXPECT_TRUE(second.hitAsap);
    EXPECT_EQ(missile.hitAmount, 1);
}

TEST_F(MissileWeaponTest, AFixtureOfNoWeaponChangesNothing)
{
    MissileWeapon& missile = looseMissile(300, 150);
    cool(missile);
    Enemy& heli = adopt<HeliEnemy>(320, 150);
    // A real fixture that no weapon in the list owns, so getWeapon() finds nothing for it.
    b2Fixture* stranger = level->hero->fistFixture;
    weapons().hitBrick(stranger, 500, 320, 200);
    EXPECT_TRUE(queuedBlasts().empty());
    weapons().hitEnemy(stranger, heli.fixtures[0], 0.5);
    EXPECT_TRUE(heli.hitAsap) << "the enemy is hit; no weapon counts it";
    EXPECT_FALSE(missile.destroy);
    EXPECT_EQ(weapons().getWeapon(missile.fixtures[0]), &missile);
    EXPECT_EQ(weapons().getWeapon(stranger), nullptr);
}

TEST_F(MissileWeaponTest, ItGlowsWhileTheFistsPickUpCircleIsOverItAndTheSpriteWasShown)
{
    MissileWeapon& missile = looseMissile(300, 150);
    missile.destroyJoint();
    const b2Vec2 fist = level->hero->fistCollisionBody->GetPosition();
    const b2Vec2 away(fist.x + platform::toMetres(200.0), fist.y);
    // The rows run in order on one missile, each starting from the overlap the row before left.
    // Hiding the sprite ends the overlap, so showing it again begins a new one and sets the glow
    // again.
    const struct {
        const char* name;
        b2Vec2 at;
        bool shown;
        bool glows;
    } rows[] = {
        {"away from the fist", away, true, false},
        {"the fist comes over it", fist, true, true},
        {"it stays under the fist", fist, true, true},
        {"the fist leaves", away, true, false},
        {"under the fist but hidden at the last draw", fist, false, false},
        {"shown again", fist, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // No physics step runs between the rows, so update() sees exactly this position.
        missile.body->SetTransform(row.at, 0.0f);
        missile.weaponSprite->visible = row.shown;
        missile.update();
        EXPECT_EQ(missile.OVERLAP, row.glows);
        ASSERT_EQ(missile.weaponSprite->glow.has_value(), row.glows);
        if (row.glows) {
            const platform::GlowFilter& glow = *missile.weaponSprite->glow;
            EXPECT_EQ(glow.color, 0xFFFFFFu);
            EXPECT_DOUBLE_EQ(glow.alpha, 1);
            EXPECT_DOUBLE_EQ(glow.blurX, 4);
            EXPECT_DOUBLE_EQ(glow.blurY, 4);
            EXPECT_DOUBLE_EQ(glow.strength, 20000);
            EXPECT_EQ(glow.quality, 1);
        }
    }
    // Set only when the overlap begins: a glow taken off meanwhile is not put back.
    missile.weaponSprite->glow.reset();
    // The overlap is still on from the last row, so this update sees no beginning and leaves the
    // glow off.
    missile.update();
    EXPECT_FALSE(missile.weaponSprite->glow.has_value());
}

TEST_F(MissileWeaponTest, TheSpriteFollowsTheBodyRoundedAndHidesOutsideItsBounds)
{
    MissileWeapon& missile = looseMissile(300, 150);
    const Camera& camera = *level->camera;
    const double cx = camera.x();
    const double cy = camera.y();
    const struct {
        double screenX;
        bool shown;
    } rows[] = {{-65, false}, {-64, true}, {200, true}, {cx + 384, true}, {cx + 385, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.screenX);
        // The fractions check the rounding: 0.2 px is rounded away, while 100.6 becomes 101.
        missile.body->SetTransform(platform::toMetres(platform::Point{cx + row.screenX + 0.2, cy + 100.6}), 0.25f);
        missile.updateScreenPosition(camera);
        EXPECT_EQ(missile.weaponSprite->visible, row.shown);
        EXPECT_DOUBLE_EQ(missile.weaponSprite->x, row.screenX);
        EXPECT_DOUBLE_EQ(missile.weaponSprite->y, 101);
        EXPECT_NEAR(missile.weaponSprite->rotation, 0.25 * 180 / std::numbers::pi, 1e-4);
        EXPECT_EQ(missile.weaponTargetSprite->x, missile.weaponSprite->x) << "the marker is never hidden with it";
        EXPECT_EQ(missile.weaponTargetSprite->y, missile.weaponSprite->y);
        EXPECT_TRUE(missile.weaponTargetSprite->visible);
        // Each screen update brings the marker to the very front of the world layer, not just in
        // front of its missile.
        EXPECT_EQ(Utils::world->getChildIndex(missile.weaponTargetSprite.get()), Utils::world->numChildren() - 1);
    }
}

TEST_F(MissileWeaponTest, ThePauseStopsAndResumesTheTargetMarker)
{
    MissileWeapon& missile = looseMissile(300, 150);
    ASSERT_TRUE(missile.weaponTargetSprite->isPlaying());
    // The level reaches the marker through the weapons' list, so a missile added by hand is paused
    // too.
    level->stopAllSprites();
    EXPECT_FALSE(missile.weaponTargetSprite->isPlaying());
    level->playAllSprites();
    EXPECT_TRUE(missile.weaponTargetSprite->isPlaying());
}

TEST_F(MissileWeaponTest, TheLayoutsWeaponMarkersMakeNothing)
{
    start(1, {element("StreetLightWeaponSprite", 300, 200), element("HammerWeaponSprite", 500, 200)});
    // The two elements are kept as records, yet no weapon comes from them, even after the start
    // delay and five more frames.
    EXPECT_EQ(level->scriptManager->levelWeapons.size(), 2u);
    passStartDelay();
    ticks(5);
    EXPECT_TRUE(weapons().weapons.empty());
}

} // namespace
} // namespace quakemor
