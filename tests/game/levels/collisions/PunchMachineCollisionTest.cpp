/*
 * Checks the punch machine from the freeing of its pad to the won level and its teardown. The pad
 * is held by a joint until the monster or the view comes near; a touch then sets HIT_FLAG, draws
 * the multiplier and starts the reel, which later roars, stores the power-up and arms the win.
 * Some tests drive the pad through real physics steps, others call hitPunch() directly to skip the
 * physics. Only the timing test runs whole level frames, because the win is raised by the level
 * and not by the machine.
 */
#include <gtest/gtest.h>

#include <vector>

#include <box2d/box2d.h>

#include "entities/AnimationManager.h"
#include "entities/Hero.h"
#include "levels/LevelPhysics.h"
#include "levels/collisions/CollisionsManager.h"
#include "levels/collisions/GuyCollision.h"
#include "levels/collisions/PunchMachineCollision.h"
#include "platform/physics/FixtureBox.h"
#include "PropsFixture.h"

namespace quakemor {
namespace {

TEST(PunchMachineRulesTest, LevelsOneAndTwoAlwaysGiveFourAndLaterLevelsDrawOneToFour)
{
    struct Row {
        double r;
        int level;
        int multiplier;
    };
    // From level 3 on, the draw splits 0 to 1 into four equal parts: 0.2499 still gives 1, 0.25
    // gives 2 and 0.75 gives 4. On levels 1 and 2 the value of r makes no difference.
    const std::vector<Row> rows = {
        {0.0, 1, 4}, {0.3, 1, 4}, {0.999, 1, 4}, {0.0, 2, 4}, {0.6, 2, 4},
        {0.0, 3, 1}, {0.2499, 3, 1}, {0.25, 3, 2}, {0.5, 3, 3}, {0.75, 9, 4}, {0.9999, 15, 4},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PunchMachineCollision::DrawMultiplier(row.r, row.level), row.multiplier) << row.r << " " << row.level;
    }
}

TEST(PunchMachineRulesTest, ThePadIsFreedNearTheViewsLeftEdgeOrNearTheMonster)
{
    struct Row {
        double cameraX, heroX;
        bool enabled;
    };
    // The cabinet's centre at x 2028; both distances are strict.
    const std::vector<Row> rows = {
        {1660.0, 0.0, false},   // 368 px into the view
        {1660.5, 0.0, true},
        {1000.0, 1708.0, false}, // the monster 320 px short
        {1000.0, 1708.5, true},
        {1000.0, 2347.5, true},  // or past it
        {1000.0, 2348.0, false},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PunchMachineCollision::ShouldEnable(2028.0, row.cameraX, row.heroX), row.enabled)
            << row.cameraX << " " << row.heroX;
    }
}

class PunchMachineCollisionTest : public PropsFixture {
protected:
    PunchMachineCollision* machine() const { return level->collisionsManager->punchMachine(); }

    /// Strikes the pad to the right at `speed` m/s (px per frame) and runs `steps` physics steps.
    void strike(float speed, int steps)
    {
        // An impulse of mass times speed changes the velocity by exactly that speed, whatever the
        // pad weighs.
        b2Body* pad = machine()->body2;
        pad->ApplyLinearImpulseToCenter(b2Vec2(pad->GetMass() * speed, 0.0f), true);
        // Just the physics runs here, not the machine's own update, so striking cannot free the
        // pad by itself.
        for (int i = 0; i < steps; ++i) level->levelPhysics->update();
    }
};

TEST_F(PunchMachineCollisionTest, ThePadDoesNotMoveUntilEnabledThenReachesTheTargetAndStaysPressed)
{
    build(1, plainLayout(2000));
    ASSERT_NE(machine(), nullptr);
    const b2Vec2 rest = machine()->body2->GetPosition();

    // Ten hard strikes in a row would add up if the joint let the pad creep a little each time.
    for (int i = 0; i < 10; ++i) strike(20.0f, 2);
    EXPECT_NEAR(machine()->padTravel(), 0.0, 0.1);
    EXPECT_NEAR(machine()->body2->GetPosition().x * 30.0, rest.x * 30.0, 0.1);
    EXPECT_NEAR(machine()->body2->GetPosition().y * 30.0, rest.y * 30.0, 0.1);
    EXPECT_FALSE(machine()->HIT_FLAG);

    // The monster walks up: the machine frees the pad on its next update.
    place(1720);
    // The monster at 1720 is 308 px from the cabinet's centre at 2028, inside the 320 px limit.
    machine()->update();
    ASSERT_TRUE(machine()->ENABLED);
    EXPECT_NEAR(machine()->joint->GetUpperLimit() * 30.0, 8000.0, 0.01);

    // A gentle push: the contact rules report the touch from inside the step.
    strike(2.0f, 12);
    EXPECT_TRUE(machine()->HIT_FLAG);
    // Level 1 gives 4 without depending on the random value, so no script is needed.
    EXPECT_EQ(level->MULTIPLIER, 4);
    EXPECT_NEAR(machine()->padTravel(), 8.0, 0.3);
    // The touch raises the joint's lower limit to the 8 px travelled, and this is what holds the
    // pad in when it is struck backwards below. Box2D works in metres, at 30 px each here.
    EXPECT_NEAR(machine()->joint->GetLowerLimit() * 30.0, 8.0, 1e-4);

    // It cannot be pulled back off the target.
    strike(-20.0f, 10);
    EXPECT_GT(machine()->padTravel(), 7.7);
    EXPECT_NEAR(machine()->body2->GetPosition().y * 30.0, rest.y * 30.0, 0.1);
    EXPECT_NEAR(machine()->body2->GetAngle(), 0.0f, 1e-4f);
}

TEST_F(PunchMachineCollisionTest, OnlyTheFirstTouchCountsWhateverItsImpulse)
{
    build(3, plainLayout(2000));
    // The first value gives multiplier 1. A second draw would take 0.99 and give 4, so a repeated
    // hit would show in MULTIPLIER.
    script({0.0, 0.99});
    machine()->hitPunch(0.001);
    EXPECT_TRUE(machine()->HIT_FLAG);
    EXPECT_EQ(level->MULTIPLIER, 1);
    // One update moves the reel away from its starting state; otherwise a restart by the second
    // hit would leave the same numbers and go unnoticed.
    machine()->update();
    const int timeLeft = machine()->reel.time;
    const double offset = machine()->reel.mult_yPos;

    machine()->hitPunch(500.0);
    EXPECT_EQ(level->MULTIPLIER, 1);
    EXPECT_EQ(machine()->reel.time, timeLeft);
    EXPECT_EQ(machine()->reel.mult_yPos, offset);
    EXPECT_EQ(machine()->reel.mult_yVel, PunchMachineReel::FULL_SPEED);
}

TEST_F(PunchMachineCollisionTest, TheHintShowsOnLevelOneOnlyUntilTheHit)
{
    // Level 1 comes last so that the machine still standing after the loop is the one whose hint
    // is visible and can be hidden by the hit.
    for (int number : {2, 3, 1}) {
        build(number, plainLayout(2000));
        EXPECT_EQ(machine()->hitSprite->visible, number == 1) << number;
    }
    machine()->hitPunch(30.0);
    EXPECT_FALSE(machine()->hitSprite->visible);
}

TEST_F(PunchMachineCollisionTest, TheReelRoarsStoresThePowerUpAndArmsTheWinThatTheLevelRaisesNextFrame)
{
    build(3, plainLayout(2000));
    // A thunder still held with one use is replaced.
    Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP] = 3;
    Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP_AMOUNT] = 1;
    // 0.3 lies in the second quarter of the range, from 0.25 up to 0.5, hence multiplier 2.
    script({0.3}); // multiplier 2: roar on reel step 135, win armed on step 155
    machine()->hitPunch(30.0);

    int roarFrame = -1;
    int armedFrame = -1;
    int wonFrame = -1;
    // The limit of 90 frames ends the loop if the win never comes; the frame numbers then stay -1
    // and the checks below fail.
    for (int frame = 1; frame <= 90 && wonFrame < 0; ++frame) {
        frames(1);
        if (roarFrame < 0 && Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP] == 2) {
            roarFrame = frame;
            EXPECT_EQ(level->hero->currentState, AnimationManager::IsRoaringState);
        }
        // A counter of 0 means the win is armed. The first such frame is kept, since the settled
        // reel arms it again on every step.
        if (armedFrame < 0 && level->levelWonCounter == 0) armedFrame = frame;
        if (level->LEVEL_WON_FLAG) wonFrame = frame;
    }
    // At two reel steps a frame, frame 68 runs steps 135 and 136 and so contains the roar; step
    // 155 falls in frame 78 in the same way. The level sees the armed win one frame later, in 79.
    EXPECT_EQ(roarFrame, 68);
    EXPECT_EQ(Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP_AMOUNT], 3);
    EXPECT_EQ(armedFrame, 78);
    EXPECT_EQ(wonFrame, 79);
    EXPECT_TRUE(level->LEVEL_ALREADY_WON);
    EXPECT_EQ(level->MULTIPLIER, 2);
    // The strip has come to rest on the stop line of the 2.
    EXPECT_EQ(machine()->multiplier->y, -101.0);
}

TEST_F(PunchMachineCollisionTest, AnExplosionReachesTheCabinetOnlyStrictlyInsideItsRadius)
{
    build(3, withProps({element("Guy1CollisionSprite", 2010, 272)}, 2000));
    PunchMachineCollision* cabinet = machine();
    Collision* guy = prop<GuyCollision>(1);
    ASSERT_NE(guy, nullptr);
    // The cabinet box's centre, (2028, 218) up to the physics engine's float precision.
    const platform::Point centre = platform::fixtureCentre(*cabinet->fixture);
    EXPECT_NEAR(centre.x, 2028.0, 1e-3);
    EXPECT_NEAR(centre.y, 218.0, 1e-3);
    struct Row {
        platform::Point origin;
        double radius;
        bool covered;
    };
    // The origins are offset from the measured centre, not from 2028 and 218, so that a tiny float
    // error cannot push the first row off the circle. A radius of 0 covers nothing, even at
    // distance 0, because the comparison is strict.
    const std::vector<Row> rows = {
        {{centre.x, centre.y + 50.0}, 50.0, false}, // exactly on the circle
        {{centre.x, centre.y + 50.0}, 50.01, true},
        {centre, 0.0, false},                       // the kinds the city queues have no prop radius
        {{centre.x - 50.0, centre.y}, 60.0, true},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(cabinet->checkExplosionIntersection(row.origin, row.radius), row.covered) << row.radius;
        // The bystander stands well within 1000 px of each origin and still reports no hit:
        // explosions do not reach it.
        EXPECT_FALSE(guy->checkExplosionIntersection(row.origin, 1000.0));
    }
    EXPECT_FALSE(cabinet->HIT_FLAG);
}

TEST_F(PunchMachineCollisionTest, TeardownTakesItsBodiesAndClipsAway)
{
    build(1, plainLayout(2000));
    const int bodies = Utils::m_world->GetBodyCount();
    const int joints = Utils::m_world->GetJointCount();
    // These shared pointers outlive the machine, so its clips can be inspected after the manager
    // has destroyed it.
    const auto cabinetClip = machine()->collisionSprite;
    const auto padClip = machine()->punchSprite;
    const auto strip = machine()->multiplier;
    ASSERT_NE(strip, nullptr);
    EXPECT_NE(strip->mask(), nullptr);

    level->collisionsManager->destroyCollisionsManager();
    // The machine accounts for three bodies and one joint; whatever else is in the world must
    // remain.
    EXPECT_EQ(Utils::m_world->GetBodyCount(), bodies - 3);
    EXPECT_EQ(Utils::m_world->GetJointCount(), joints - 1);
    EXPECT_EQ(cabinetClip->parent(), nullptr);
    EXPECT_EQ(padClip->parent(), nullptr);
    // The mask has to be released as well as the parent, or the strip would stay tied to a clip of
    // the cabinet.
    EXPECT_EQ(strip->mask(), nullptr);
    EXPECT_TRUE(level->collisionsManager->collisions.empty());
    // The level's own teardown runs the manager's again without harm.
    level->exitLevel();
}

} // namespace
} // namespace quakemor
