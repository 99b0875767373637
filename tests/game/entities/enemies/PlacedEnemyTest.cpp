/*
 * Checks what sets five placed enemy kinds apart: their art, bodies, hits, endings, hint markers,
 * shots and bursts. Most tests walk a table of rows, build an enemy from each row's maker in one
 * shared level, call a single hook or a few updates, and compare the result with the row. Level,
 * particles, bullets, explosions and the random source outlive a row, so tests either replace a
 * manager or note its count before acting. Randomness is pinned to one repeated draw where an
 * exact number is expected.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "entities/AnimationManager.h"
#include "entities/enemies/FlyEnemy.h"
#include "entities/enemies/HeliEnemy.h"
#include "entities/enemies/MissileEnemy.h"
#include "entities/enemies/SmallHeliEnemy.h"
#include "entities/enemies/SmallTankEnemy.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "game/ScriptedRandom.h"
#include "game/entities/enemies/EnemyFixture.h"
#include "levels/buildings/Properties.h"
#include "levels/destructions/ExplosionsManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {
namespace {

using platform::ClipPtr;

using MakeKind = std::function<std::unique_ptr<PlacedEnemy>(Level&, double, double)>;

// Makes the kind from a marker of this name, or with no record (and so no behaviour) for null.
template <typename Kind>
MakeKind maker(const char* markerName = "e_0_frontNormal")
{
    // The lambda keeps the bare pointer, so the name must outlive it, as the string literals used
    // here do. The marker is looked up when an enemy is made, not when the table is built.
    return [markerName](Level& level, double x, double y) -> std::unique_ptr<PlacedEnemy> {
        return Enemy::Make<Kind>(level, x, y, markerName ? ScriptManager::getEnemyData(markerName) : nullptr);
    };
}

// Starts the level before each test and removes any scripted random source after it, so a draw
// pinned in one test can't reach the next.
class PlacedEnemyTest : public EnemyFixture {
protected:
    void SetUp() override
    {
        EnemyFixture::SetUp();
        start();
    }

    void TearDown() override
    {
        // The random source is global, so it is reset here and not left to the end of the level.
        platform::Random::Set(nullptr);
        EnemyFixture::TearDown();
    }

    // The pose clip sits one level under the enemy's sprite: frame 1 is intact, frame 2 broken.
    // Each frame holds another child, also called "gfxHandle", which is the animation that runs in
    // that pose.
    static ClipPtr art(const Enemy& enemy) { return enemy.entitySprite->clip("gfxHandle"); }

    /// Every draw of the random source gives this value.
    static void always(double value) { ScriptedRandom::Script(std::deque<double>(200, value)); }
};

// Every class these kinds ask for, with the frames and children they rely on.
TEST_F(PlacedEnemyTest, TheArtHoldsThePosesAndAnimationsTheKindsUse)
{
    for (const char* name : {"HeliEnemySprite", "SmallHeliEnemySprite", "SmallTankEnemySprite", "FlyEnemySprite",
                             "MissileHeliEnemySprite"}) {
        ClipPtr sprite = platform::ArtCatalogue::Create(name);
        ClipPtr poses = sprite->clip("gfxHandle");
        // Fatal, because the next lines read through the pointer.
        ASSERT_NE(poses, nullptr) << name;
        ASSERT_GE(poses->totalFrames(), 2) << name;
        // The inner clip is looked up again after each jump, since the child belongs to the frame
        // being shown. A missing child in either pose would leave that pose without a running
        // animation.
        for (int frame : {1, 2}) {
            poses->gotoAndStop(frame);
            EXPECT_NE(poses->clip("gfxHandle"), nullptr) << name << " frame " << frame;
        }
    }
    ClipPtr tank = platform::ArtCatalogue::Create("SmallTankEnemySprite")->clip("gfxHandle");
    // The intact pose must be on show first, because the tracks are read from the child of that
    // frame.
    tank->gotoAndStop(1);
    EXPECT_EQ(tank->clip("gfxHandle")->totalFrames(), 8) << "the tracks";
    for (const char* name : {"HeliEnemyBrokenParticleSprite", "SmallHeliEnemyBrokenParticleSprite",
                             "SmallTankEnemyBrokenParticleSprite", "FlyEnemyBrokenParticleSprite",
                             "MissileHeliEnemyBrokenParticleSprite", "DarkSmokeParticleSprite"}) {
        // Fatal, so that the lookup below has an entry to read. At least two frames are needed:
        // the broken halves use frames 1 and 2, and dark smoke is drawn on frame 2 in a later
        // test.
        ASSERT_TRUE(platform::ArtCatalogue::Has(name)) << name;
        EXPECT_GE(platform::ArtCatalogue::Find(name)->totalFrames, 2) << name;
    }
    EXPECT_TRUE(platform::ArtCatalogue::Has("HitSprite"));
}

TEST_F(PlacedEnemyTest, BodiesAndFiltersFollowEachKindsTable)
{
    // Sizes and offsets are in pixels from the body's origin. A radius above 0 picks the circle,
    // and then the half sizes are not read.
    struct Shape {
        double radius; ///< 0 for a box
        double halfWidth, halfHeight, x, y;
    };
    const struct {
        const char* name;
        MakeKind make;
        const char* clipClass;
        std::vector<Shape> shapes;
        float density;
        // All these fixtures have category 1. Mask 0xFFFE leaves that bit out, so by category and
        // mask the flying kinds pass through one another and through the tank; the tank's 0xFFFF
        // keeps it.
        std::uint16_t mask;
    } rows[] = {
        {"HeliEnemy", maker<HeliEnemy>(), "HeliEnemySprite",
         {{0, 10, 2.5, -7, -5.5}, {0, 15, 8, -11, 5}, {0, 15, 3, 12, 0}, {0, 5, 3, 22, -6}}, 100, 0xFFFE},
        {"SmallHeliEnemy", maker<SmallHeliEnemy>(), "SmallHeliEnemySprite", {{12, 0, 0, -9, 2}, {0, 16, 2, 6, -8}},
         100, 0xFFFE},
        {"SmallTankEnemy", maker<SmallTankEnemy>(), "SmallTankEnemySprite", {{0, 12, 8, 4, -8}, {0, 16, 8, 0, 8}}, 100,
         0xFFFF},
        {"FlyEnemy", maker<FlyEnemy>(), "FlyEnemySprite", {{12, 0, 0, 0, 0}}, 120, 0xFFFE},
        {"MissileEnemy", maker<MissileEnemy>(), "MissileHeliEnemySprite", {{0, 48, 16, 0, 0}}, 100, 0xFFFE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The fractions show that the body's position is truncated: 400.6 must give 400, where
        // rounding would give 401.
        auto enemy = row.make(*level, 400.6, 100.2);
        EXPECT_EQ(enemy->className(), row.name);
        EXPECT_EQ(enemy->entitySprite->className(), row.clipClass);
        EXPECT_EQ(enemy->entitySprite->parent(), Utils::world.get());
        EXPECT_EQ(enemy->WIDTH, 64);
        EXPECT_EQ(enemy->HEIGHT, 32);
        EXPECT_FALSE(enemy->facingRight);
        ASSERT_NE(enemy->body, nullptr);
        EXPECT_EQ(enemy->body->GetType(), b2_dynamicBody);
        EXPECT_FALSE(enemy->body->IsFixedRotation());
        EXPECT_FLOAT_EQ(enemy->body->GetPosition().x, platform::toMetres(400.0));
        EXPECT_FLOAT_EQ(enemy->body->GetPosition().y, platform::toMetres(100.0));
        // Fatal, because the loop below uses one index for both lists. It also makes the order of
        // the fixtures part of the check.
        ASSERT_EQ(enemy->fixtures.size(), row.shapes.size());
        for (std::size_t i = 0; i < row.shapes.size(); ++i) {
            SCOPED_TRACE(i);
            b2Fixture& fixture = *enemy->fixtures[i];
            const Shape& want = row.shapes[i];
            EXPECT_EQ(fixture.GetBody(), enemy->body);
            EXPECT_FLOAT_EQ(fixture.GetDensity(), row.density);
            EXPECT_FLOAT_EQ(fixture.GetRestitution(), 0.2f);
            EXPECT_FLOAT_EQ(fixture.GetFriction(), 0.2f);
            EXPECT_EQ(fixture.GetFilterData().categoryBits, 1);
            EXPECT_EQ(fixture.GetFilterData().maskBits, row.mask);
            // The record tied to the fixture is how other code can tell that it belongs to an
            // enemy, so each shape needs one, not just the first.
            const Properties* record = Properties::Of(fixture);
            ASSERT_NE(record, nullptr);
            EXPECT_TRUE(record->isEnemy);
            if (want.radius > 0) {
                ASSERT_EQ(fixture.GetType(), b2Shape::e_circle);
                const auto& circle = static_cast<const b2CircleShape&>(*fixture.GetShape());
                EXPECT_NEAR(platform::toPixels(circle.m_radius), want.radius, 1e-4);
                EXPECT_NEAR(platform::toPixels(circle.m_p.x), want.x, 1e-4);
                EXPECT_NEAR(platform::toPixels(circle.m_p.y), want.y, 1e-4);
            } else {
                ASSERT_EQ(fixture.GetType(), b2Shape::e_polygon);
                const auto& box = static_cast<const b2PolygonShape&>(*fixture.GetShape());
                b2AABB bounds;
                // An unmoved, unturned transform gives the bounds in the body's own frame, which
                // is what the table holds.
                box.ComputeAABB(&bounds, b2Transform(b2Vec2_zero, b2Rot(0)), 0);
                // Box2D widens a polygon's bounds by its skin radius on each side, so the skin is
                // taken off again before comparing. The helicopter's first box has x -7 and half
                // width 10, so its edges must be at -17 and 3.
                const double skin = platform::toPixels(b2_polygonRadius);
                EXPECT_NEAR(platform::toPixels(bounds.lowerBound.x) + skin, want.x - want.halfWidth, 1e-4);
                EXPECT_NEAR(platform::toPixels(bounds.upperBound.x) - skin, want.x + want.halfWidth, 1e-4);
                EXPECT_NEAR(platform::toPixels(bounds.lowerBound.y) + skin, want.y - want.halfHeight, 1e-4);
                EXPECT_NEAR(platform::toPixels(bounds.upperBound.y) - skin, want.y + want.halfHeight, 1e-4);
            }
        }
        // Called last, because it overwrites the filters checked above: from here each fixture has
        // every category and collides with every category.
        enemy->setCollidingFixtures();
        for (const b2Fixture* fixture : enemy->fixtures) {
            EXPECT_EQ(fixture->GetFilterData().categoryBits, 0xFFFF);
            EXPECT_EQ(fixture->GetFilterData().maskBits, 0xFFFF);
        }
    }
}

// The others are moved by their own speed until they are hit; the helicopter's switch to physics
// is checked in the next test.
TEST_F(PlacedEnemyTest, OnlyTheTankIsDrivenByThePhysicsFromItsBirth)
{
    EXPECT_FALSE(Enemy::Make<HeliEnemy>(*level, 300, 100, nullptr)->PHYSICS_ENABLED);
    EXPECT_FALSE(Enemy::Make<FlyEnemy>(*level, 300, 100, nullptr)->PHYSICS_ENABLED);
    EXPECT_TRUE(Enemy::Make<SmallTankEnemy>(*level, 300, 272, nullptr)->PHYSICS_ENABLED);
}

TEST_F(PlacedEnemyTest, EnteringRunsTheIntactPoseAndTheHitStopsOnTheBrokenOne)
{
    // With no record the enemy has no behaviour, so the animations change only through the calls
    // made here.
    auto heli = Enemy::Make<HeliEnemy>(*level, 300, 100, nullptr);
    heli->enteringAnimation();
    EXPECT_EQ(art(*heli)->currentFrame(), 1);
    // The pose clip must stand still while its child plays. If it ran too, it would move on to the
    // broken frame.
    EXPECT_FALSE(art(*heli)->isPlaying());
    EXPECT_TRUE(heli->runningAnimation()->isPlaying());
    heli->fallingAnimation();
    // The hit hands the helicopter over to the physics engine, so from here it can drop.
    EXPECT_TRUE(heli->PHYSICS_ENABLED);
    EXPECT_EQ(art(*heli)->currentFrame(), 2);
    EXPECT_FALSE(art(*heli)->isPlaying());
    // Asked for again after the pose change, as the broken pose has its own child; fatal because
    // it is read next.
    ASSERT_NE(heli->runningAnimation(), nullptr);
    EXPECT_EQ(heli->runningAnimation()->currentFrame(), 1);
    EXPECT_FALSE(heli->runningAnimation()->isPlaying());
}

TEST_F(PlacedEnemyTest, TheHitThrowsGlassMetalAndOneBigPuff)
{
    // The fewest and most pieces of glass are the counts at the lowest and the highest draw.
    const struct {
        const char* name;
        MakeKind make;
        const char* glass;
        int fewestGlass, mostGlass;
    } rows[] = {
        {"HeliEnemy", maker<HeliEnemy>(), "RedGlassParticleSprite", 4, 5},
        {"SmallHeliEnemy", maker<SmallHeliEnemy>(), "RedGlassParticleSprite", 4, 5},
        {"SmallTankEnemy", maker<SmallTankEnemy>(), "RedGlassParticleSprite", 4, 5},
        {"FlyEnemy", maker<FlyEnemy>(), "GreenGlassParticleSprite", 6, 9},
        {"MissileEnemy", maker<MissileEnemy>(), "RedGlassParticleSprite", 4, 5},
    };
    for (const auto& row : rows) {
        // The two ends of the random range. 0.999 stands for the top, as a draw of 1 would lie
        // outside it.
        for (const double draw : {0.0, 0.999}) {
            SCOPED_TRACE(std::string(row.name) + " draw " + std::to_string(draw));
            // A new manager for each case, so the counts hold only this hit's particles. The old
            // one is told to clean up before it is replaced.
            level->particlesManager->destroyParticlesManager();
            level->particlesManager = std::make_unique<ParticlesManager>(*level);
            // Scripted anew on each pass, because the script holds 200 values and every case uses
            // some of them.
            always(draw);
            auto enemy = row.make(*level, 300, 100);
            enemy->fallingAnimation();
            std::map<std::string, int> counts = particlesByClass();
            EXPECT_EQ(counts[row.glass], draw == 0.0 ? row.fewestGlass : row.mostGlass);
            EXPECT_EQ(counts["MetalEnemyParticleSprite"], draw == 0.0 ? 6 : 7);
            EXPECT_EQ(counts["SmokeParticleSprite80"], 1);
            // Reading a missing name from the map would add it with a count of 0, so the three
            // checks above come first. A size of 3 then means that no other class was thrown.
            EXPECT_EQ(counts.size(), 3u);
            for (const Particle* bit : particlesOf(row.glass)) {
                EXPECT_EQ(bit->particleSprite->currentFrame(), draw == 0.0 ? 1 : 3);
                EXPECT_LT(bit->yVel, 0) << "glass flies up";
                EXPECT_DOUBLE_EQ(bit->friction, 0.98);
            }
            for (const Particle* bit : particlesOf("MetalEnemyParticleSprite")) {
                EXPECT_EQ(bit->foo, draw == 0.0 ? 0 : 1) << "the spin direction";
                // The upward speed runs from 6 to just under 8: at a draw of 0.999 it is 6 + 2 *
                // 0.999 = 7.998.
                EXPECT_NEAR(bit->yVel, draw == 0.0 ? -6 : -7.998, 1e-9);
            }
        }
    }
    // Where the bits land, at the lowest and the highest draws.
    always(0.0);
    level->particlesManager->destroyParticlesManager();
    level->particlesManager = std::make_unique<ParticlesManager>(*level);
    // The fly goes first, so the first metal bit below is the fly's, at 300 + 8 - 24 = 284. Glass
    // needs no such order, as only the fly throws green and only the helicopter throws red.
    Enemy::Make<FlyEnemy>(*level, 300, 100, nullptr)->fallingAnimation();
    Enemy::Make<HeliEnemy>(*level, 500, 100, nullptr)->fallingAnimation();
    const auto green = particlesOf("GreenGlassParticleSprite");
    const auto red = particlesOf("RedGlassParticleSprite");
    const auto metal = particlesOf("MetalEnemyParticleSprite");
    EXPECT_DOUBLE_EQ(green[0]->xPos, 300);
    EXPECT_DOUBLE_EQ(green[0]->yPos, 132);
    EXPECT_DOUBLE_EQ(green[0]->xVel, -2);
    EXPECT_DOUBLE_EQ(green[0]->yVel, -2);
    EXPECT_DOUBLE_EQ(red[0]->xPos, 500 - 24 - 8);
    EXPECT_DOUBLE_EQ(red[0]->yPos, 100 - 8);
    EXPECT_DOUBLE_EQ(red[0]->yVel, -6);
    EXPECT_DOUBLE_EQ(metal[0]->xPos, 300 + 8 - 24);
    EXPECT_DOUBLE_EQ(metal[0]->yPos, 100 - 8);
}

TEST_F(PlacedEnemyTest, AFallingEnemyPuffsDarkSmokeBehindEverythingOneUpdateInFive)
{
    auto heli = Enemy::Make<HeliEnemy>(*level, 300, 100, nullptr);
    // The state is set by hand, without a hit, so no glass, metal or puff is thrown and only the
    // update's own smoke can appear.
    heli->currentState = AnimationManager::IsFallingState;
    always(0.8); // 80 is not above 80
    heli->update();
    EXPECT_TRUE(particlesOf("DarkSmokeParticleSprite").empty());

    // 90 is above 80, so this update puffs. Only draws above 0.8 do, which is a fifth of the
    // range.
    always(0.9);
    heli->update();
    const auto smoke = particlesOf("DarkSmokeParticleSprite");
    ASSERT_EQ(smoke.size(), 1u);
    // Index 0 is the back of the world clip, so everything else in it is drawn over the smoke.
    EXPECT_EQ(Utils::world->getChildIndex(smoke[0]->particleSprite.get()), 0) << "behind the others";
    EXPECT_EQ(smoke[0]->particleSprite->currentFrame(), 2);
    EXPECT_DOUBLE_EQ(smoke[0]->xPos, heli->xPos);
    EXPECT_DOUBLE_EQ(smoke[0]->yPos, heli->yPos);
    EXPECT_DOUBLE_EQ(smoke[0]->xVel, 0);
    EXPECT_DOUBLE_EQ(smoke[0]->friction, 0.98);
    EXPECT_DOUBLE_EQ(smoke[0]->foo, 0.9 * std::numbers::pi);

    // The draw is still 0.9, so only the change of state can hold back a second puff. The first is
    // still listed, hence a count of 1 and not 0.
    heli->currentState = AnimationManager::IsExplodingState;
    heli->update();
    EXPECT_EQ(particlesOf("DarkSmokeParticleSprite").size(), 1u) << "only while falling";
}

TEST_F(PlacedEnemyTest, TheEndBreaksTheEnemyInTwoAlongItsBodyAndBlowsItUp)
{
    const struct {
        const char* name;
        MakeKind make;
        const char* broken;
        int backwardFrame; ///< the half that flies along the body's negative x axis
        bool bigExplosion;
    } rows[] = {
        {"HeliEnemy", maker<HeliEnemy>(), "HeliEnemyBrokenParticleSprite", 1, false},
        {"SmallHeliEnemy", maker<SmallHeliEnemy>(), "SmallHeliEnemyBrokenParticleSprite", 1, true},
        {"SmallTankEnemy", maker<SmallTankEnemy>(), "SmallTankEnemyBrokenParticleSprite", 2, false},
        {"FlyEnemy", maker<FlyEnemy>(), "FlyEnemyBrokenParticleSprite", 2, false},
        {"MissileEnemy", maker<MissileEnemy>(), "MissileHeliEnemyBrokenParticleSprite", 1, false},
    };
    // In radians, and chosen so that neither cosine nor sine is 0, because the speeds are divided
    // by both below.
    const double angle = 0.5;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        level->particlesManager->destroyParticlesManager();
        level->particlesManager = std::make_unique<ParticlesManager>(*level);
        // The explosions manager is not replaced between rows, so the new blast is counted from
        // here.
        const std::size_t queued = level->explosionsManager->explosions.size();
        auto enemy = row.make(*level, 300.7, 100.2);
        // Position, body and sprite are given different values on purpose. The halves must start
        // at xPos and yPos, take the sprite's rotation as it is, and fly along the body's angle.
        enemy->xPos = 310.8;
        enemy->yPos = 120.6;
        enemy->body->SetTransform(enemy->body->GetPosition(), static_cast<float>(angle));
        enemy->entitySprite->rotation = 28.6;
        enemy->explodingAnimation();

        const auto halves = particlesOf(row.broken);
        ASSERT_EQ(halves.size(), 2u);
        for (const Particle* half : halves) {
            const int frame = half->particleSprite->currentFrame();
            // The two halves fly opposite ways, and the frame tells which half this is, so their
            // order in the list doesn't matter.
            const double direction = frame == row.backwardFrame ? -1.0 : 1.0;
            SCOPED_TRACE(frame);
            EXPECT_DOUBLE_EQ(half->particleSprite->rotation, 28.6);
            EXPECT_DOUBLE_EQ(half->xPos, 310.8);
            EXPECT_DOUBLE_EQ(half->yPos, 120.6);
            EXPECT_DOUBLE_EQ(half->friction, 0.98);
            // Dividing out the direction leaves the random factor, which must lie from 1 up to 3,
            // for x and y separately. At angle 0.5 the sine is about 0.479, so the y speed is
            // between 0.479 and 1.438. A half flying the wrong way gives a negative factor and
            // fails.
            const double xFactor = half->xVel / (direction * std::cos(angle));
            const double yFactor = half->yVel / (direction * std::sin(angle));
            EXPECT_TRUE(xFactor >= 1 && xFactor < 3) << xFactor;
            EXPECT_TRUE(yFactor >= 1 && yFactor < 3) << yFactor;
        }
        // One half of each frame; without this, two copies of the same half would pass the loop.
        EXPECT_NE(halves[0]->particleSprite->currentFrame(), halves[1]->particleSprite->currentFrame());
        // The blast adds its own explosion clip and smoke: the kind's clip is one more, or a big one.
        std::map<std::string, int> counts = particlesByClass();
        EXPECT_EQ(counts["BigExplosionParticleSprite"], row.bigExplosion ? 1 : 0);
        EXPECT_EQ(counts["ExplosionParticleSprite"], row.bigExplosion ? 1 : 2);
        ASSERT_EQ(level->explosionsManager->explosions.size(), queued + 1);
        const Explosion& blast = *level->explosionsManager->explosions.back();
        // The blast's origin is cut to whole pixels, 310.8 to 310 and 120.6 to 120, while the
        // halves keep the fractions.
        EXPECT_EQ(blast.origin.x, 310);
        EXPECT_EQ(blast.origin.y, 120);
    }
}

TEST_F(PlacedEnemyTest, HintMarkersShowOnTheSmallHelicoptersOfLevelOneAndTheTanksOfLevelTwo)
{
    // The "e_0_topAngle" marker moves the small helicopter 120 px left when it is made, and the
    // limit of 2656 is tested on the moved position: 2775 becomes 2655 and is marked, 2776 becomes
    // 2656 and is not.
    const struct {
        const char* name;
        MakeKind make;
        int levelNumber;
        double x;
        bool marked;
    } rows[] = {
        {"small helicopter left of 2656 on level 1", maker<SmallHeliEnemy>(), 1, 2655, true},
        {"small helicopter at 2656 on level 1", maker<SmallHeliEnemy>(), 1, 2656, false},
        {"small helicopter shifted from 2775 to 2655", maker<SmallHeliEnemy>("e_0_topAngle"), 1, 2775, true},
        {"small helicopter shifted from 2776 to 2656", maker<SmallHeliEnemy>("e_0_topAngle"), 1, 2776, false},
        {"small helicopter on level 2", maker<SmallHeliEnemy>(), 2, 300, false},
        {"tank on level 2", maker<SmallTankEnemy>(), 2, 3000, true},
        {"tank on level 1", maker<SmallTankEnemy>(), 1, 300, false},
        {"helicopter on level 1", maker<HeliEnemy>(), 1, 300, false},
        {"fly on level 2", maker<FlyEnemy>(), 2, 300, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Must be set before the enemy is made, because the marker is already there, or not,
        // straight after.
        Utils::CurrentLevel = row.levelNumber;
        auto enemy = row.make(*level, row.x, 100);
        ASSERT_EQ(enemy->hitSprite != nullptr, row.marked);
        if (row.marked) {
            EXPECT_EQ(enemy->hitSprite->className(), "HitSprite");
            EXPECT_EQ(enemy->hitSprite->parent(), Utils::world.get());
            EXPECT_DOUBLE_EQ(enemy->hitSprite->scaleX, 1.5);
            EXPECT_DOUBLE_EQ(enemy->hitSprite->scaleY, 1.5);
        }
    }
}

TEST_F(PlacedEnemyTest, AHintMarkerFollowsTheBodyAndGoesAtGameOverOrWithTheEnemy)
{
    Utils::CurrentLevel = 1;
    auto heli = Enemy::Make<SmallHeliEnemy>(*level, 300, 100, nullptr);
    // The level number changes between the two makes so that both enemies get a marker. The
    // helicopter keeps its own although the number no longer fits.
    Utils::CurrentLevel = 2;
    auto tank = Enemy::Make<SmallTankEnemy>(*level, 400, 272, nullptr);
    // One update adds the speed to the position, 300 + 10.4 = 310.4. The fraction shows that the
    // marker is truncated only after the camera is subtracted.
    heli->xVel = 10.4;
    heli->update();
    tank->update();
    const double cameraX = level->camera->x();
    const double cameraY = level->camera->y();
    EXPECT_DOUBLE_EQ(heli->hitSprite->x, std::trunc(310.4 - cameraX));
    EXPECT_DOUBLE_EQ(heli->hitSprite->y, std::trunc(100 - cameraY));
    // The tank is driven by the physics, so its marker is compared with the body's position and
    // not with a speed added to xPos.
    EXPECT_DOUBLE_EQ(tank->hitSprite->x, std::trunc(platform::toPixels(tank->body->GetPosition().x) - cameraX));
    EXPECT_DOUBLE_EQ(tank->hitSprite->y, std::trunc(platform::toPixels(tank->body->GetPosition().y) + 24 - cameraY))
        << "the tank's marker sits 24 px lower";

    tank->currentState = AnimationManager::IsFallingState;
    tank->update();
    EXPECT_FALSE(tank->hitSprite->visible) << "hidden while the tank falls";

    // Weak pointers show that the clips are really freed. Clearing only the enemy's pointer would
    // leave a clip alive if the world still held it.
    std::weak_ptr<platform::Clip> heliMarker = heli->hitSprite;
    std::weak_ptr<platform::Clip> tankMarker = tank->hitSprite;
    heli->gameOverAnimation();
    EXPECT_EQ(heli->hitSprite, nullptr);
    EXPECT_TRUE(heliMarker.expired());
    tank->destroyEnemy(); // left the view unhit
    EXPECT_TRUE(tankMarker.expired());
}

// The live bullets of the pool, in slot order.
std::vector<const EnemyBullet*> liveBullets(const Level& level)
{
    // The pointers lead into the pool's own slots, so they are good only until the manager is
    // replaced.
    std::vector<const EnemyBullet*> live;
    for (const EnemyBullet& bullet : level.enemyBulletsManager->bullets) {
        if (bullet.live()) live.push_back(&bullet);
    }
    return live;
}

TEST_F(PlacedEnemyTest, EachShotLeavesFromItsKindsMuzzleAtItsKindsSpeed)
{
    // Which of the three shooting calls a row makes; the enemy does not update, so nothing else
    // fires.
    enum Hook { Single, Primary, Secondary };
    struct Bullet {
        BulletKind kind;
        double x, y, xVel, yVel, friction, rotation;
    };
    // Enemies stand at x 300 and the row's y, so a muzzle's offset is the bullet's position less
    // that point: the helicopter's single shot at (268, 209) is 32 px left and 9 px down. An empty
    // list means that the call must fire nothing, as for the helicopter at y 150.
    const struct {
        const char* name;
        MakeKind make;
        Hook hook;
        double y;
        std::vector<Bullet> bullets;
        bool smoke;
    } rows[] = {
        {"helicopter single", maker<HeliEnemy>(), Single, 200, {{BulletKind::Small, 268, 209, -4, 0, 1, 0}}, false},
        {"helicopter secondary: its own x speed", maker<HeliEnemy>(), Secondary, 200,
         {{BulletKind::Missile, 296, 211, -1.5, 0, 0.98, 0}}, false},
        {"helicopter flying too high", maker<HeliEnemy>(), Single, 150, {}, false},
        {"small helicopter single", maker<SmallHeliEnemy>(), Single, 200, {{BulletKind::Small, 292, 206, -4, 0, 1, 0}},
         false},
        {"small helicopter secondary", maker<SmallHeliEnemy>(), Secondary, 200, {}, false},
        {"fly single", maker<FlyEnemy>(), Single, 200, {{BulletKind::Plasma, 300, 214, -4, 0, 1, 0}}, false},
        {"fly secondary", maker<FlyEnemy>(), Secondary, 200, {}, false},
        {"missile helicopter single", maker<MissileEnemy>(), Single, 200, {{BulletKind::Small, 292, 206, -4, 0, 1, 0}},
         false},
        {"missile helicopter secondary", maker<MissileEnemy>(), Secondary, 200, {}, false},
        {"tank single", maker<SmallTankEnemy>(), Single, 200, {}, false},
        {"tank primary: a turned missile and a puff", maker<SmallTankEnemy>(), Primary, 200,
         {{BulletKind::TankMissile, 270, 182, -2, -0.5, 1, 12}}, true},
        {"tank secondary", maker<SmallTankEnemy>(), Secondary, 200, {{BulletKind::Missile, 296, 211, -1.5, 0, 0.98, 0}},
         false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Gives each row an empty pool, so every live bullet found below comes from this row's
        // call.
        level->enemyBulletsManager->destroyEnemyBulletsManager();
        level->enemyBulletsManager = std::make_unique<EnemyBulletsManager>(*level);
        // Particles are not cleared between rows, so the puffs already there are counted before
        // the call.
        const std::size_t puffs = particlesOf("SmokeParticleSprite80").size();
        auto enemy = row.make(*level, 300, row.y);
        // Unlike any fixed bullet speed in the table, so a missile leaving at -1.5 must have taken
        // it from the enemy, while small bullets and plasma keep their -4.
        enemy->xVel = -1.5;
        switch (row.hook) {
        case Single: enemy->shootSingle(); break;
        case Primary: enemy->shootPrimary(); break;
        case Secondary: enemy->shootSecondary(); break;
        }
        const auto fired = liveBullets(*level);
        ASSERT_EQ(fired.size(), row.bullets.size());
        for (std::size_t i = 0; i < fired.size(); ++i) {
            const Bullet& want = row.bullets[i];
            EXPECT_EQ(fired[i]->kind, want.kind);
            EXPECT_DOUBLE_EQ(fired[i]->xPos, want.x);
            EXPECT_DOUBLE_EQ(fired[i]->yPos, want.y);
            EXPECT_DOUBLE_EQ(fired[i]->xVel, want.xVel);
            EXPECT_DOUBLE_EQ(fired[i]->yVel, want.yVel);
            EXPECT_DOUBLE_EQ(fired[i]->friction, want.friction);
            EXPECT_DOUBLE_EQ(fired[i]->sprite()->rotation, want.rotation);
        }
        const auto smoke = particlesOf("SmokeParticleSprite80");
        ASSERT_EQ(smoke.size(), puffs + (row.smoke ? 1 : 0));
        if (row.smoke) {
            // The newest particle is last in the list. The puff appears at the missile's own
            // starting point, 30 px left of the tank and 18 px up.
            EXPECT_DOUBLE_EQ(smoke.back()->xPos, 270);
            EXPECT_DOUBLE_EQ(smoke.back()->yPos, 182);
            EXPECT_DOUBLE_EQ(smoke.back()->xVel, 0);
            EXPECT_DOUBLE_EQ(smoke.back()->friction, 0.98);
        }
    }
}

// The updates after the call (its own update counted as the first) in which a bullet leaves.
std::vector<int> burstTimeline(Enemy& enemy, Level& level, const std::function<void(int)>& before = {})
{
    std::vector<int> shots;
    // Called before the loop, so a shot that leaves during the call itself is not in the timeline.
    enemy.shootPrimary();
    // Twenty updates outlast the longest burst in the tables, which ends at 16, so a shot too many
    // would show up.
    for (int update = 1; update <= 20; ++update) {
        if (before) before(update);
        // Compares the running total and not the live bullets, as a bullet may be gone again by
        // the end. Two shots in one update would still give one entry.
        const int fired = level.enemyBulletsManager->bulletsFired;
        enemy.update();
        if (level.enemyBulletsManager->bulletsFired > fired) shots.push_back(update);
    }
    return shots;
}

TEST_F(PlacedEnemyTest, ABurstFiresTheSingleShotAtItsCountsThenEnds)
{
    const struct {
        const char* name;
        MakeKind make;
        std::vector<int> shots;
        // The update in which the burst ends, one after its last shot; 0 marks a kind whose
        // primary shot is not a burst.
        int endsAt;
    } rows[] = {
        {"helicopter", maker<HeliEnemy>(nullptr), {5, 10, 15}, 16},
        {"small helicopter", maker<SmallHeliEnemy>(nullptr), {10}, 11},
        {"fly", maker<FlyEnemy>(nullptr), {5, 10}, 11},
        {"missile helicopter", maker<MissileEnemy>(nullptr), {5, 10}, 11},
        {"tank: no burst", maker<SmallTankEnemy>(nullptr), {}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        auto enemy = row.make(*level, 300, 200); // no behaviour: nothing but the burst fires
        if (row.endsAt == 0) {
            // Read before the call, because the tank's missile leaves inside shootPrimary and the
            // timeline can't show it.
            const int fired = level->enemyBulletsManager->bulletsFired;
            EXPECT_TRUE(burstTimeline(*enemy, *level).empty());
            EXPECT_EQ(level->enemyBulletsManager->bulletsFired, fired + 1) << "the tank's missile leaves at the call";
            EXPECT_FALSE(enemy->primaryShootSequence);
            continue;
        }
        // The callback runs ahead of its update. For the helicopter, which ends at 16, the flag
        // must still be set before update 16 and be clear before update 17. Both must hold, as the
        // second check keeps the result of the first.
        bool endedInTime = false;
        EXPECT_EQ(burstTimeline(*enemy, *level, [&](int update) {
                      if (update == row.endsAt) endedInTime = enemy->primaryShootSequence;
                      if (update == row.endsAt + 1) endedInTime = endedInTime && !enemy->primaryShootSequence;
                  }),
                  row.shots);
        EXPECT_TRUE(endedInTime) << "running through the update before its end, over after it";
        // The count must be back at 0, or a later burst would start partway through.
        EXPECT_EQ(enemy->counter, 0);
    }
}

TEST_F(PlacedEnemyTest, AContactsHitStopsABurstButTheMegaFireLetsItRunOut)
{
    auto struck = Enemy::Make<HeliEnemy>(*level, 300, 200, nullptr);
    EXPECT_EQ(burstTimeline(*struck, *level, [&](int update) {
                  // Struck between the shots at 5 and 10, so only the first one leaves.
                  if (update == 7) struck->dispatchHit();
              }),
              (std::vector<int>{5}));
    EXPECT_TRUE(struck->primaryShootSequence) << "stopped, not ended";

    // hurtEnemies works on the roster, so this enemy has to be in it; the one above was hit
    // directly and needed no place there.
    roster().enemies.push_back(Enemy::Make<HeliEnemy>(*level, 300, 200, nullptr));
    // Refers to the enemy itself, which the roster's pointer owns, so it holds as long as the
    // enemy stays in the roster.
    Enemy& burned = *roster().enemies.back();
    EXPECT_EQ(burstTimeline(burned, *level, [&](int update) {
                  if (update == 7) roster().hurtEnemies();
              }),
              (std::vector<int>{5, 10, 15}));
}

} // namespace
} // namespace quakemor
