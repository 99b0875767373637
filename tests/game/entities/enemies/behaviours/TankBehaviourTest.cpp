#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "BehaviourFixture.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {
namespace {

using S = EnemyStates;

class TankBehaviourTest : public BehaviourFixture {
protected:
    /// Puts the physics-driven tank at x with the body turned and moving down.
    static void place(RecordingEnemy& tank, double x)
    {
        tank.xPos = x;
        tank.body->SetTransform(b2Vec2(platform::toMetres(x), tank.body->GetPosition().y), 0.3f);
        tank.body->SetLinearVelocity(b2Vec2(0.0f, 0.5f));
    }
};

// A tank at 1400 is outside the firing window (x < camera x + 320) until the view moves
// to 1100 before update 20; its timer counts only inside. A draw d makes the pause inside a
// pair int(30 d) updates.
TEST_F(TankBehaviourTest, FiresInPairsByATimerThatRunsOnlyInsideTheWindow)
{
    struct Case {
        std::string name;
        int index;
        double draw;
        std::function<bool(int)> inside; ///< whether the view is at 1100 in this update
        std::vector<int> shots;
    };
    const auto fromTwenty = [](int update) { return update >= 20; };
    const std::vector<Case> cases = {
        {"stand, draws 0.5", S::TANK_STAND, 0.5, fromTwenty, {49, 94, 214, 259}},
        {"stand, draws 0", S::TANK_STAND, 0.0, fromTwenty, {49, 79, 199, 229}},
        {"stand, draws 0.999", S::TANK_STAND, 0.999, fromTwenty, {49, 108, 228, 287}},
        {"move, draws 0.5", S::TANK_MOVE, 0.5, fromTwenty, {49, 94, 214, 259}},
        {"window left for 20 updates", S::TANK_STAND, 0.5, [](int update) { return update >= 20 && (update < 40 || update >= 60); },
         {69, 114, 234, 279}},
    };
    for (const Case& c : cases) {
        script({c.draw});
        view(VIEW_X, VIEW_Y);
        RecordingEnemy& tank = spawn(c.index, 1400, 200);
        std::vector<Event> expected = {{1, "Standing"}};
        for (const int shot : c.shots) {
            expected.push_back({shot, "shootPrimary"});
        }
        EXPECT_EQ(run(tank, 290, [&](int update) { view(c.inside(update) ? 1100 : VIEW_X, VIEW_Y); }), expected)
            << c.name;
        EXPECT_EQ(tank.currentState, AnimationManager::IsStandingState) << c.name;
    }
}

// Born at 600: TankMove drives the tank at 1 px a frame to the right while its x is short of
// both 888 and camera x + 288, keeping its vertical speed; within 888 it also holds it level
// until its shooting is locked. It keeps the body awake, wherever it is.
TEST_F(TankBehaviourTest, TankMoveDrivesShortOfBothLimitsAndHoldsLevelUntilLocked)
{
    struct Case {
        int index;
        double x;
        double viewX;
        bool locked;
        bool driven;
        bool level;
    };
    const std::vector<Case> cases = {
        {S::TANK_MOVE, 700, 600, false, true, true},   {S::TANK_MOVE, 887, 600, false, true, true},
        {S::TANK_MOVE, 888, 700, false, false, false}, {S::TANK_MOVE, 700, 412, false, false, true},
        {S::TANK_MOVE, 700, 413, false, true, true},   {S::TANK_MOVE, 700, 600, true, true, false},
        {S::TANK_MOVE, 950, 900, false, false, false}, {S::TANK_STAND, 700, 600, false, false, false},
    };
    for (const Case& c : cases) {
        RecordingEnemy& tank = spawn(c.index, 600, 200);
        run(tank, 1);
        place(tank, c.x);
        view(c.viewX, VIEW_Y);
        tank.LOCK_SHOOTING = c.locked;
        run(tank, 1);
        const std::string row = std::to_string(c.index) + " x " + std::to_string(c.x) + " view " +
                                std::to_string(c.viewX) + (c.locked ? " locked" : "");
        EXPECT_EQ(tank.body->GetLinearVelocity().x, c.driven ? 1.0f : 0.0f) << row;
        EXPECT_EQ(tank.body->GetLinearVelocity().y, 0.5f) << row;
        EXPECT_EQ(tank.body->GetAngle(), c.level ? 0.0f : 0.3f) << row;
        EXPECT_NEAR(tank.xPos, c.x, 1e-3) << row; // the engine, not the behaviour, moves a tank
        // Even beyond its limits, a moving tank is kept from sleeping.
        tank.body->SetAwake(false);
        run(tank, 1);
        EXPECT_EQ(tank.body->IsAwake(), c.index == S::TANK_MOVE) << row;
    }
}

} // namespace
} // namespace quakemor
