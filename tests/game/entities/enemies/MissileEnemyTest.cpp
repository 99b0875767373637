/*
 * Checks the link between a missile helicopter and the missile it carries: how the missile hangs,
 * when it is let go, and what happens to each when the other goes first. The weapons own the
 * missile and the roster owns the helicopter, while the two point at each other and share two
 * Box2D joints. Whichever side ends has to clear the other's pointer and the joints. The tests
 * therefore set up one order of events, advance by ticks, and look at both the objects' fields and
 * the physics world. References taken at the start must not be used after the tick that removes
 * their object.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "entities/AnimationManager.h"
#include "game/levels/destructions/MissileFixture.h"
#include "levels/LevelPhysics.h"
#include "levels/buildings/Brick.h"
#include "levels/buildings/Building.h"
#include "levels/buildings/BuildingsManager.h"
#include "levels/buildings/Properties.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {
namespace {

class MissileEnemyTest : public MissileFixture {
protected:
    /// A missile helicopter from a marker of this name, in the roster.
    MissileEnemy& carrier(double x, double y, const std::string& name = "e_0_frontNormal")
    {
        return adopt<MissileEnemy>(x, y, name);
    }

    // Box2D keeps positions in its own units, so they are converted to pixels before being
    // compared with layout distances.
    static platform::Point at(const b2Body* body) { return platform::toPixels(body->GetPosition()); }

    // Walks the body's own list of joint edges. A joint is listed on both bodies it connects, so
    // the count can be taken from the helicopter or from the missile.
    static std::size_t jointsOn(const b2Body* body)
    {
        std::size_t count = 0;
        for (const b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next) ++count;
        return count;
    }

    static std::uint16_t mask(const MissileWeapon& missile) { return missile.fixtures[0]->GetFilterData().maskBits; }

    // Blasts of other values may be queued as well; only those equal to 240 are counted.
    int missileBlasts() const
    {
        const std::vector<int> blasts = queuedBlasts();
        return static_cast<int>(std::count(blasts.begin(), blasts.end(), 240));
    }
};

TEST_F(MissileEnemyTest, ItHangsItsMissileLevelSeventyTwoBelowOnTwoRigidJoints)
{
    const struct {
        const char* name;
        double x;
        double helicopterX; ///< after the behaviour's shift
    } rows[] = {
        {"unshifted", 400.7, 400},
        {"shifted by its marker", 300, 350},
        {"shifted by its behaviour", 600, 440},
    };
    // Matched to the rows by index, so both arrays must keep the same length and order.
    const char* names[] = {"e_0_frontNormal", "e_50_frontNormal", "e_0_topDownAngle"};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(row.name);
        MissileEnemy& heli = carrier(row.x, 120.9, names[i]);
        // The three cases work out as 400.7 cut to 400, 300 + 50 = 350 from the number in the
        // name, and 600 - 160 = 440 from the behaviour.
        ASSERT_DOUBLE_EQ(heli.xPos, row.helicopterX);
        ASSERT_NE(heli.missile, nullptr);
        MissileWeapon& missile = *heli.missile;
        EXPECT_EQ(weapons().weapons.back().get(), &missile) << "the weapons own it";
        EXPECT_EQ(missile.enemy, &heli);
        EXPECT_EQ(missile.xPos, row.helicopterX);
        // The start height 120.9 is cut to 120 before the 72 is added, which gives 192.
        EXPECT_EQ(missile.yPos, 120 + 72);
        EXPECT_EQ(missile.revoluteJoint, nullptr) << "the ground pin is removed at once";
        // With both mask and category at 0, Box2D's filter bits match no other fixture, so the
        // hanging missile touches nothing.
        EXPECT_EQ(mask(missile), 0);
        EXPECT_EQ(missile.fixtures[0]->GetFilterData().categoryBits, 0);
        ASSERT_NE(missile.jointA, nullptr);
        ASSERT_NE(missile.jointB, nullptr);
        EXPECT_EQ(jointsOn(missile.body), 2u);
        // Both joints start at the helicopter's centre and end 24 pixels left and right of the
        // missile's centre, forming a triangle. Each is sqrt(24 * 24 + 72 * 72), about 75.9 pixels
        // long.
        for (auto [joint, side] : {std::pair{missile.jointA, -1.0}, std::pair{missile.jointB, 1.0}}) {
            EXPECT_EQ(joint->GetBodyA(), heli.body);
            EXPECT_EQ(joint->GetBodyB(), missile.body);
            EXPECT_NEAR(at(heli.body).x, platform::toPixels(joint->GetAnchorA().x), 1e-3);
            EXPECT_NEAR(platform::toPixels(joint->GetAnchorB().x), row.helicopterX + side * 24, 1e-3);
            EXPECT_NEAR(platform::toPixels(joint->GetLength()), std::sqrt(24.0 * 24.0 + 72.0 * 72.0), 1e-3);
            // Zero stiffness means the joint has no spring, so its length is held and does not
            // bounce.
            EXPECT_EQ(joint->GetStiffness(), 0.0f);
        }
    }
}

TEST_F(MissileEnemyTest, TheHangingMissileTrailsItsHelicopterAndPassesThroughEverything)
{
    startOverBuilding(6);
    // The missile hangs right inside the building's top rows.
    MissileEnemy& heli = carrier(420, 140);
    MissileWeapon& missile = *heli.missile;
    // Taken before the first tick, as the number of bricks that must still have a fixture at the
    // end.
    const std::size_t bricks = level->buildingsManager->buildings.at(0)->bricks.size();
    for (int tick = 0; tick < 40; ++tick) {
        ticks(1);
        const platform::Point carried = at(heli.body);
        const platform::Point hung = at(missile.body);
        // The missile lags behind and swings as the helicopter moves, so its position has wide
        // tolerances, while the joint lengths below may differ by only half a pixel.
        EXPECT_NEAR(hung.x, carried.x, 30) << tick;
        EXPECT_NEAR(hung.y - carried.y, 72, 6) << tick << ": it swings a little";
        for (const b2DistanceJoint* joint : {missile.jointA, missile.jointB}) {
            EXPECT_NEAR(platform::toPixels((joint->GetAnchorB() - joint->GetAnchorA()).Length()), 75.9, 0.5) << tick;
        }
    }
    EXPECT_LT(heli.xPos, 420 - 20) << "it flew in";
    EXPECT_FALSE(missile.destroy);
    EXPECT_TRUE(queuedBlasts().empty());
    int live = 0;
    for (const auto& brick : level->buildingsManager->buildings.at(0)->bricks) {
        // A brick counts as standing only if its slot is filled and it still has a fixture.
        if (brick && brick->fixture != nullptr) ++live;
    }
    EXPECT_EQ(static_cast<std::size_t>(live), bricks);
}

TEST_F(MissileEnemyTest, AHitLetsTheMissileGoInTheUpdateThatAppliesIt)
{
    MissileEnemy& heli = carrier(400, 120);
    MissileWeapon& missile = *heli.missile;
    ticks(3);
    // Only notes the hit. Box2D does not allow joints to be destroyed while it is stepping, where
    // contacts are reported, so the release waits for the next update.
    heli.dispatchHit();
    EXPECT_NE(missile.jointA, nullptr) << "nothing changes inside the contact";
    ticks(1);
    EXPECT_EQ(heli.currentState, AnimationManager::IsFallingState);
    EXPECT_EQ(missile.jointA, nullptr);
    EXPECT_EQ(missile.jointB, nullptr);
    EXPECT_EQ(jointsOn(heli.body), 0u);
    // The filter goes from 0 and 0 to a real category and a full mask, so from here on the missile
    // can collide.
    EXPECT_EQ(missile.fixtures[0]->GetFilterData().categoryBits, 2);
    EXPECT_EQ(mask(missile), 0xFFFF);
    EXPECT_EQ(heli.missile, &missile) << "the links stay until one of them goes";
    EXPECT_EQ(missile.enemy, &heli);
    // Measured after the release tick, so the drop checked below is the missile's own fall and not
    // its earlier swing.
    const double released = at(missile.body).y;
    ticks(10);
    EXPECT_GT(at(missile.body).y, released + 10) << "it falls on its own";

    // The helicopter's end does not touch the missile any more; the missile outlives it.
    ticks(30);
    EXPECT_EQ(roster().enemies.back(), nullptr);
    EXPECT_EQ(missile.enemy, nullptr);
    EXPECT_FALSE(missile.destroy);
    EXPECT_EQ(liveWeapons(), 1);
    EXPECT_NEAR(at(missile.body).y, 288 - 4, 2) << "it lies on the street, which is no brick";
    // Deletes the missile, so the reference to it must not be used from here on.
    weapons().destroyWeaponsManager();
    EXPECT_EQ(liveWeapons(), 0);
}

TEST_F(MissileEnemyTest, ALetGoMissileBreaksOnTheBricksItFallsOn)
{
    startOverBuilding(3);
    MissileEnemy& heli = carrier(400, 100, "e_0_downUpNoShoot");
    MissileWeapon& missile = *heli.missile;
    ticks(12);
    heli.dispatchHit();
    ticks(1);
    ASSERT_EQ(missile.jointA, nullptr);
    // Set after the release, since the joints would hold the missile back before it. Positive y
    // points down.
    missile.body->SetLinearVelocity(b2Vec2(0.0f, 8.0f)); // thrown down hard
    audio.clearEvents();
    int tick = 0;
    // Ends as soon as the missile is gone, and the limit of 30 keeps a missile that never breaks
    // from hanging the test.
    while (liveWeapons() == 1 && tick < 30) {
        ticks(1);
        ++tick;
    }
    EXPECT_EQ(liveWeapons(), 0) << "broken and removed";
    EXPECT_GE(played("SoundThunder"), 1);
    EXPECT_GE(static_cast<int>(particlesOf("MissileWeaponBrokenParticleSprite").size()), 2);
}

TEST_F(MissileEnemyTest, AHelicopterGoneWithItsMissileStillHangingTakesItAwayInTheSameFrameQuietly)
{
    MissileEnemy& heli = carrier(400, 120);
    const MissileWeapon* missile = heli.missile;
    ticks(3);
    ASSERT_NE(missile->body, nullptr);
    // Counted while both bodies exist, so the drop of 2 below covers the helicopter and its
    // missile together.
    const int bodies = Utils::m_world->GetBodyCount();
    heli.destroy = true; // as when it leaves the view unhit
    ticks(1);
    EXPECT_EQ(roster().enemies.back(), nullptr);
    // The slot is empty after a single tick, so the helicopter's end has to reach the missile
    // before the weapons have their turn in that tick.
    EXPECT_EQ(weapons().weapons.back(), nullptr) << "removed by the weapons in the same frame";
    EXPECT_EQ(liveWeapons(), 0);
    EXPECT_EQ(missileBlasts(), 0);
    EXPECT_TRUE(particlesOf("MissileWeaponBrokenParticleSprite").empty());
    EXPECT_EQ(played("SoundThunder"), 0);
    EXPECT_EQ(Utils::m_world->GetBodyCount(), bodies - 2) << "both bodies gone before the physics step";
}

TEST_F(MissileEnemyTest, AMissileGoneFirstEmptiesItsHelicoptersLink)
{
    // Broken after its release, while the helicopter falls.
    MissileEnemy& falling = carrier(400, 120);
    MissileWeapon& released = *falling.missile;
    ticks(12);
    falling.dispatchHit();
    ticks(1);
    // Breaks the missile by a hit of its own. It is only flagged here and removed in the next
    // tick, after which this reference is dead.
    released.increaseHit();
    ASSERT_TRUE(released.destroy);
    ticks(1);
    EXPECT_EQ(falling.missile, nullptr);
    EXPECT_EQ(liveWeapons(), 0);
    // Lets the falling helicopter run to its end with an empty link, which its removal has to
    // accept.
    ticks(30);
    EXPECT_EQ(roster().enemies.back(), nullptr) << "its own end finds no missile";

    // Removed while still hanging: the joints go with it and the helicopter flies on alone.
    MissileEnemy& flying = carrier(400, 120);
    MissileWeapon& hanging = *flying.missile;
    // Flagged without any hit, so the joints are still in place when the weapons remove it.
    hanging.destroy = true;
    ticks(1);
    EXPECT_EQ(flying.missile, nullptr);
    EXPECT_EQ(jointsOn(flying.body), 0u);
    ticks(5);
    flying.destroy = true;
    ticks(1);
    EXPECT_EQ(roster().enemies.back(), nullptr);
}

// Box2D destroys a body's joints with it; the missile's handles must not dangle then.
TEST_F(MissileEnemyTest, JointsDestroyedWithTheHelicoptersBodyLeaveNoHandle)
{
    MissileEnemy& heli = carrier(400, 120);
    MissileWeapon& missile = *heli.missile;
    // Destroying the body frees its fixtures too, so the list is emptied first and keeps no
    // pointers to freed fixtures.
    heli.fixtures.clear();
    platform::destroyBody(Utils::m_world, heli.body);
    // Checked without a tick in between: the handles are cleared by the body's destruction itself,
    // not by a later update.
    EXPECT_EQ(missile.jointA, nullptr);
    EXPECT_EQ(missile.jointB, nullptr);
    heli.removeMissile(); // finds nothing left to destroy
    ticks(2);
    heli.destroy = true;
    ticks(1);
    EXPECT_EQ(missile.enemy, nullptr);
    EXPECT_EQ(liveWeapons(), 1) << "no longer hanging, so not taken away";
}

// Level exits with the missile hanging, let go, or alone, and the helicopter alive or not.
TEST_F(MissileEnemyTest, TheLevelExitsCleanlyWhateverIsLeft)
{
    enum Left { Hanging, LetGoUnderAFallingHelicopter, LetGoAlone, HelicopterAloneAfterItsMissile };
    // Each of the four states is run twice, once with the weapons removed by hand and inspected,
    // once with the level exit doing all the work, because the manual step would hide a fault in
    // the exit.
    for (const bool looked : {true, false})
    for (const Left left : {Hanging, LetGoUnderAFallingHelicopter, LetGoAlone, HelicopterAloneAfterItsMissile}) {
        SCOPED_TRACE(std::to_string(left) + (looked ? ", looked at after the weapons went" : ", the exit alone"));
        start();
        passStartDelay();
        MissileEnemy& heli = carrier(400, 120);
        MissileWeapon* missile = heli.missile;
        ticks(12);
        if (left != Hanging) {
            heli.dispatchHit();
            // After 2 ticks the helicopter is still falling; after 40 it has left the roster and
            // the missile is alone.
            ticks(left == LetGoUnderAFallingHelicopter ? 2 : 40);
        }
        if (left == HelicopterAloneAfterItsMissile) {
            // Builds a fresh level for this case, so the helicopter and missile of the first one
            // must not be touched any more.
            start();
            passStartDelay();
            MissileEnemy& alone = carrier(400, 120);
            alone.missile->destroy = true;
            ticks(1);
            EXPECT_EQ(alone.missile, nullptr);
            // The old pointer belongs to the replaced level. Null also makes the expected weapon
            // count below 0.
            missile = nullptr;
        }
        const bool helicopterAlive = left != LetGoAlone;
        EXPECT_EQ(liveWeapons(), missile != nullptr ? 1 : 0);
        if (!looked) {
            level->exitLevel();
            level.reset();
            continue;
        }
        // The weapons go first: a missile still carried lets go of its helicopter.
        weapons().destroyWeaponsManager();
        for (const auto& enemy : roster().enemies) {
            if (!enemy) continue;
            // Reached only for a filled slot, so it fails if a helicopter is left in the case
            // where the missile should be alone.
            EXPECT_TRUE(helicopterAlive);
            // The cast holds because this test puts nothing but missile helicopters into the
            // roster.
            const auto& kept = static_cast<const MissileEnemy&>(*enemy);
            EXPECT_EQ(kept.missile, nullptr);
            EXPECT_EQ(jointsOn(kept.body), 0u);
        }
        level->exitLevel();
        level.reset();
    }
}

} // namespace
} // namespace quakemor
