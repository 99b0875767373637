/*
 * Spawns enemies by state index, steps them one update at a time and compares their recorded
 * events, place, tilt and transition table with values worked out by hand. Most tests loop over a
 * table of cases and print the index on failure, so one broken family can be told from the rest.
 * Update numbers in the events count from birth and run on across calls to run. Several tests
 * first bring an enemy to a chosen state, clear its events and only then dispatch a hit. Expected
 * places depend on the view and on the monster's x, so those are set before the updates that read
 * them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include <box2d/box2d.h>

#include "BehaviourFixture.h"
#include "entities/AnimationManager.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {
namespace {

using State = AnimationManager;
using S = EnemyStates;

// Radians in one degree; Box2D angles are in radians, while the expected tilts here are written in
// degrees.
constexpr double DEGREE = std::numbers::pi / 180;

class EnemyBehaviourTest : public BehaviourFixture {};

// Entering must see the placed x with its fraction dropped (1000.7 gives 1000), and the shift
// comes after it. A TOP_DOWN_ANGLE enemy thus enters at 1000 and ends at 840, with originalXPos
// still 1000. The body is compared within 1e-3 because its place goes through metres in single
// precision.
TEST_F(EnemyBehaviourTest, BirthEntersDirectlyThenShiftsAndTheBodyStartsAtTheShiftedX)
{
    for (int index = 0; index < S::AMOUNT; ++index) {
        double shift = 0;
        if (index == S::TOP_DOWN_ANGLE) {
            shift = -160;
        } else if (index == S::TOP_ANGLE || index == S::BOTTOM_ANGLE) {
            shift = -120;
        }
        const RecordingEnemy& enemy = spawn(index, 1000.7, 150.2);
        EXPECT_EQ(enemy.enteringCalls, 1) << index;
        EXPECT_EQ(enemy.stateAtEntering, State::IsEnteringState) << index;
        EXPECT_EQ(enemy.currentState, State::IsEnteringState) << index;
        EXPECT_EQ(enemy.xAtEntering, 1000) << index;
        EXPECT_EQ(enemy.xPos, 1000 + shift) << index;
        EXPECT_EQ(enemy.originalXPos, 1000) << index;
        EXPECT_EQ(enemy.yPos, 150) << index;
        ASSERT_NE(enemy.body, nullptr);
        EXPECT_NEAR(platform::toPixels(enemy.body->GetPosition().x), 1000 + shift, 1e-3) << index;
    }
}

// Every family's TimeOut chain from Entering, a Hit rule into Falling from each state on it
// and from no other, and the shared end of life.
TEST_F(EnemyBehaviourTest, EachFamilyHasItsRules)
{
    const std::vector<int> stopAndLeave = {State::IsEnteringState, State::IsReachingPointState,
                                           State::IsStandingState, State::IsGoingAwayState};
    const std::vector<int> passThrough = {State::IsEnteringState, State::IsReachingPointState,
                                          State::IsGoingAwayState};
    const std::vector<int> tank = {State::IsEnteringState, State::IsStandingState};
    struct Case {
        int index;
        // A reference, so the route vectors above must outlive the cases.
        const std::vector<int>& route;
    };
    const std::vector<Case> cases = {
        {S::FRONT_NORMAL, stopAndLeave},
        {S::FRONT_SECONDARY, stopAndLeave},
        {S::PRI_KEEP_DISTANCE_CIRCLE, stopAndLeave},
        {S::SEC_KEEP_DISTANCE_FRONT, stopAndLeave},
        {S::DOWN_UP, passThrough},
        {S::DOWN_UP_NO_SHOOT, passThrough},
        {S::UP_DOWN, passThrough},
        {S::UP_DOWN_NO_SHOOT, passThrough},
        {S::TOP_DOWN_ANGLE, passThrough},
        {S::TOP_ANGLE, passThrough},
        {S::BOTTOM_ANGLE, passThrough},
        {S::FLY_NORMAL, passThrough},
        {S::FLY_BOSS, passThrough},
        {S::MISSILE, passThrough},
        {S::TANK_STAND, tank},
        {S::TANK_MOVE, tank},
    };
    for (const Case& c : cases) {
        const auto& table = spawn(c.index, 1200, 150).behaviour->animationManager->animations;
        // Every state is checked, also those off the route, so a stray rule in any row fails the
        // test.
        for (int s = 0; s < State::AmountState; ++s) {
            const auto& row = table[static_cast<std::size_t>(s)];
            int next = State::NO_TRANSITION;
            bool onRoute = false;
            for (std::size_t i = 0; i < c.route.size(); ++i) {
                if (c.route[i] == s) {
                    onRoute = true;
                    // The successor on the route, or none for its last state. For a tank, Entering
                    // gives Standing and Standing gives no transition, so it never leaves by a
                    // timeout; GoingAway has none either, as leaving ends with the enemy's
                    // removal.
                    next = i + 1 < c.route.size() ? c.route[i + 1] : State::NO_TRANSITION;
                }
            }
            // Falling and Exploding are on no route, so the loop above left them without a
            // successor. GameOver keeps that value and ends the chain.
            if (s == State::IsFallingState) {
                next = State::IsExplodingState;
            } else if (s == State::IsExplodingState) {
                next = State::IsGameOverState;
            }
            EXPECT_EQ(row[State::TimeOutAction], next) << c.index << " " << stateName(s);
            // Falling has no Hit rule of its own, so a second hit cannot start the fall again.
            EXPECT_EQ(row[State::HitAction], onRoute ? State::IsFallingState : State::NO_TRANSITION)
                << c.index << " " << stateName(s);
        }
    }
}

TEST_F(EnemyBehaviourTest, TheFirstUpdateOnlyLeavesEntering)
{
    for (int index = 0; index < S::AMOUNT; ++index) {
        RecordingEnemy& enemy = spawn(index, 1200, 150);
        // Read after the birth shift, so the exact comparison below shows that leaving Entering
        // moves nothing.
        const double x = enemy.xPos;
        const bool tank = index == S::TANK_STAND || index == S::TANK_MOVE;
        EXPECT_EQ(run(enemy, 1), (std::vector<Event>{{1, tank ? "Standing" : "ReachingPoint"}})) << index;
        EXPECT_EQ(enemy.xPos, x) << index;
        EXPECT_EQ(enemy.yPos, 150) << index;
    }
}

// Which way the body leans, by the speed left from the last update (in degrees).
TEST_F(EnemyBehaviourTest, TiltFollowsTheSpeedLeftFromTheLastUpdateOrIsHeldLevel)
{
    struct Case {
        int index;
        double x, y;
        int updates;
        double degrees;
    };
    // One px a frame of x speed leans the body one degree. Friction keeps 0.89 of the speed, so -2
    // leaves -1.78 and the missile's -1 leaves -0.89.
    const std::vector<Case> cases = {
        {S::FRONT_NORMAL, 1400, 150, 1, 0},          // Entering tilts by the speed 0
        {S::FRONT_NORMAL, 1400, 150, 2, 0},          // the first ReachingPoint update reads the speed of birth
        {S::FRONT_NORMAL, 1400, 150, 3, -1.78},      // -2 after one frame of friction
        {S::MISSILE, 1400, 150, 3, -0.89},           // a steady lean from the second ReachingPoint update
        {S::MISSILE, 1400, 150, 40, -0.89},
        {S::TOP_ANGLE, 1300, 150, 6, 0},             // gliding at 2.5 px a frame, held level
        {S::FLY_NORMAL, 1100, 150, 20, 0},           // after its first dart, held level
        {S::TANK_STAND, 1100, 150, 1, 0.3 / DEGREE}, // a tank's Entering leaves the angle alone
    };
    for (const Case& c : cases) {
        RecordingEnemy& enemy = spawn(c.index, c.x, c.y);
        // Starting from 0.3 rad tells an angle set to level, which reads 0, from one left alone,
        // which still reads 0.3.
        enemy.body->SetTransform(enemy.body->GetPosition(), 0.3f);
        run(enemy, c.updates);
        EXPECT_NEAR(enemy.body->GetAngle(), c.degrees * DEGREE, 1e-6) << c.index << " after " << c.updates;
    }
}

TEST_F(EnemyBehaviourTest, AHitFallsTwentyOneUpdatesThenExplodesAndIsRemovedOnTheTwentyThird)
{
    RecordingEnemy& enemy = spawn(S::FRONT_NORMAL, 1400, 150);
    // Takes the enemy out of Entering, so the hit is handled on update 2.
    run(enemy, 1);
    enemy.events.clear();
    // Two hits in one physics step make one pending hit; a hurt during the fall only sounds.
    enemy.dispatchHit();
    enemy.dispatchHit();
    // The callback runs before its update, so the hurt set for update 11 sounds in update 11.
    const std::vector<Event> events = run(enemy, 40, [&](int update) {
        if (update == 11) {
            enemy.hitAsap = true; // the mega fire's hurt
        }
    });
    // Updates 2 to 22 are the 21 of the fall, both ends counted. Exploding then lasts one update,
    // and removal on 24 is the 23rd update from the hit.
    EXPECT_EQ(events, (std::vector<Event>{
                          {2, "fallingAnimation"},
                          {2, "SoundSmallExplosion"},
                          {2, "Falling"},
                          {11, "SoundSmallExplosion"},
                          {22, "explodingAnimation"},
                          {22, "Exploding"},
                          {23, "gameOverAnimation"},
                          {23, "GameOver"},
                          {24, "destroy"},
                      }));
    EXPECT_FALSE(enemy.hitAsap);
    // Still 21 despite the hurt on update 11: that neither restarts nor lengthens the fall.
    EXPECT_EQ(enemy.behaviour->falling_counter, 21);
    ASSERT_FALSE(enemy.fixtures.empty());
    // With all bits set, category and mask alone rule out no fixture whose own bits are nonzero.
    EXPECT_EQ(enemy.fixtures[0]->GetFilterData().categoryBits, 0xFFFF);
    EXPECT_EQ(enemy.fixtures[0]->GetFilterData().maskBits, 0xFFFF);
}

TEST_F(EnemyBehaviourTest, AHitOnTheFirstUpdateFallsFromEntering)
{
    for (int index = 0; index < S::AMOUNT; ++index) {
        RecordingEnemy& enemy = spawn(index, 1200, 150);
        // Dispatched before any update, so Falling takes the place of the first timeout: no
        // ReachingPoint or Standing event may appear.
        enemy.dispatchHit();
        EXPECT_EQ(run(enemy, 1), (std::vector<Event>{{1, "fallingAnimation"}, {1, "SoundSmallExplosion"},
                                                     {1, "Falling"}}))
            << index;
    }
}

// Each enemy is placed so that its next update after entering GoingAway would remove it.
TEST_F(EnemyBehaviourTest, AHitWhileGoingAwayFallsInsteadOfLeaving)
{
    struct Case {
        int index;
        double x, y;
    };
    // The heights already meet the removal rule. With the view's top at 100, FRONT_NORMAL at y 40
    // has its lower edge at 56, above the limit of 84; TOP_ANGLE at 380 is already below its limit
    // of 372.
    const std::vector<Case> cases = {
        {S::FRONT_NORMAL, 1280, 40},  // the monster comes near: it leaves at once
        {S::DOWN_UP, 1200, 60},       {S::UP_DOWN, 1200, 380}, {S::TOP_ANGLE, 1300, 380},
        {S::BOTTOM_ANGLE, 1300, 60},  {S::TOP_DOWN_ANGLE, 1560, 150}, {S::MISSILE, 1250, 0},
    };
    for (const Case& c : cases) {
        RecordingEnemy& enemy = spawn(c.index, c.x, c.y);
        hero->xPos = enemy.xPos;
        ASSERT_TRUE(runUntil(enemy, State::IsGoingAwayState)) << c.index;
        // Entering GoingAway must not remove the enemy in the same update, or there would be
        // nothing left to hit.
        ASSERT_FALSE(enemy.destroy) << c.index;
        enemy.events.clear();
        enemy.dispatchHit();
        const int update = enemy.updates + 1;
        EXPECT_EQ(run(enemy, 1), (std::vector<Event>{{update, "fallingAnimation"},
                                                     {update, "SoundSmallExplosion"},
                                                     {update, "Falling"}}))
            << c.index;
        // The position still calls for removal, so this shows that the hit is handled first.
        EXPECT_FALSE(enemy.destroy) << c.index;
    }
}

// Each GoingAway update: tilted, x speed b, the rise gathers a more, and removal once the
// lower edge is more than m px above the view.
TEST_F(EnemyBehaviourTest, RisingExitsClimbEverFasterAndEndAboveTheView)
{
    struct Case {
        int index;
        double x;
        double a, b, m;
    };
    const std::vector<Case> cases = {
        {S::FRONT_NORMAL, 1280, 0.1, 0.5, 16},         {S::FRONT_SECONDARY, 1280, 0.1, 0.5, 16},
        {S::PRI_KEEP_DISTANCE_CIRCLE, 1262, 0.1, 0.4, 16}, {S::SEC_KEEP_DISTANCE_FRONT, 1280, 0.1, 0.8, 16},
        {S::FLY_NORMAL, 1200, 0.2, 0.8, 16},           {S::FLY_BOSS, 1200, 0.2, 0.8, 16},
        {S::MISSILE, 1250, 0.05, -1, 64},
    };
    for (const Case& c : cases) {
        RecordingEnemy& enemy = spawn(c.index, c.x, 150);
        // A monster beside the enemy makes the front families leave without waiting out Standing;
        // SEC_KEEP_DISTANCE_FRONT gets it far away instead.
        hero->xPos = c.index == S::SEC_KEEP_DISTANCE_FRONT ? 0 : enemy.xPos;
        ASSERT_TRUE(runUntil(enemy, State::IsGoingAwayState)) << c.index;
        int updates = 0;
        // The cap ends the loop if removal never comes; the check after it then fails.
        while (!enemy.destroy && updates++ < 500) {
            // Taken before the update, because tilt, removal and climb all work from the values
            // the last update left.
            const double x = enemy.xPos;
            const double y = enemy.yPos;
            const double xVel = enemy.xVel;
            const double yVel = enemy.yVel;
            enemy.update();
            EXPECT_NEAR(enemy.body->GetAngle(), xVel * DEGREE, 1e-6) << c.index;
            EXPECT_EQ(enemy.yFriction, 0.98) << c.index;
            // Removal looks at the height before this update's move. With the view's top at 100, m
            // 16 needs y below 68 and m 64 needs y below 20.
            EXPECT_EQ(enemy.destroy, y + 16 < VIEW_Y - c.m) << c.index << " at y " << y;
            // Exactly b each time: the x speed is set anew in each update, so friction never
            // builds up in it.
            EXPECT_NEAR(enemy.xPos - x, c.b, 1e-9) << c.index;
            EXPECT_NEAR(enemy.yPos - y, yVel - c.a, 1e-9) << c.index;
        }
        EXPECT_TRUE(enemy.destroy) << c.index;
        // Guards against a removal straight away, which would leave the climb hardly tested.
        EXPECT_GT(updates, 10) << c.index;
    }
}

} // namespace
} // namespace quakemor
