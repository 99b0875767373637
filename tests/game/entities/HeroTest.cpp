/*
 * Checks the monster's physical build and its movement against exact numbers. The body tests read
 * the Box2D objects the hero holds, first as built and then in a running world; the walk and punch
 * tests move it tick by tick through the level's update. Sizes and places are written in pixels
 * and converted from the engine's metres, with y growing downward. Each start() builds a new level
 * and a new hero, so pointers taken from the one before must not be used after it.
 */
#include <cmath>
#include <numbers>
#include <vector>

#include "HeroFixture.h"
#include "levels/LevelData.h"
#include "levels/buildings/Properties.h"
#include "levels/collisions/CollisionsManager.h"
#include "platform/physics/FixtureBox.h"

namespace quakemor {
namespace {

using State = AnimationManager;
constexpr double PI = std::numbers::pi;

class HeroBodyTest : public HeroFixture {};

// Box2D keeps its lists newest first.
template <typename T> std::vector<T*> newestFirst(T* first)
{
    // Works for bodies, fixtures and joints alike, as each has a GetNext that ends in null. An
    // empty list gives an empty vector, which is why callers check the size before taking a range
    // from it.
    std::vector<T*> items;
    for (T* item = first; item != nullptr; item = item->GetNext()) {
        items.push_back(item);
    }
    return items;
}

// Since new items go to the front, each expected list is the order of creation read backwards: the
// trunk is made first and the pick-up body last. The order is fixed here because the engine walks
// these lists, so another order can change how a step comes out.
TEST_F(HeroBodyTest, BuildsTheBodiesFixturesAndJointsInTheirOrder)
{
    start();
    const std::vector<b2Body*> bodies = newestFirst(Utils::m_world->GetBodyList());
    // Guards the range taken next. Only the first five are compared; bodies the level made earlier
    // follow them in the list.
    ASSERT_GE(bodies.size(), 5u);
    EXPECT_EQ(std::vector<b2Body*>(bodies.begin(), bodies.begin() + 5),
              (std::vector<b2Body*>{hero->fistCollisionBody, hero->fistBody, hero->arm2Body, hero->arm1Body,
                                    hero->bodyBody}));
    EXPECT_EQ(newestFirst(hero->bodyBody->GetFixtureList()),
              (std::vector<b2Fixture*>{hero->brickFixture, hero->bellyFixture, hero->headFixture2, hero->headFixture1,
                                       hero->bodyFixture}));
    EXPECT_EQ(newestFirst(hero->arm2Body->GetFixtureList()),
              (std::vector<b2Fixture*>{hero->elbowFixture, hero->arm2Fixture}));
    // The mouse joint that pulls the fist is the newest, after the shoulder, elbow and wrist at
    // indices 0, 1 and 2.
    const std::vector<b2Joint*> joints = newestFirst(Utils::m_world->GetJointList());
    ASSERT_GE(joints.size(), 4u);
    EXPECT_EQ(std::vector<b2Joint*>(joints.begin(), joints.begin() + 4),
              (std::vector<b2Joint*>{hero->mouseJoint, hero->revoluteJointsArray[2], hero->revoluteJointsArray[1],
                                     hero->revoluteJointsArray[0]}));

    struct Body {
        b2Body* body;
        b2BodyType type;
        double x, y;
        bool fixedRotation;
    };
    // The arm hangs straight down at x 112. Trunk and upper arm share one origin, the forearm
    // starts 76.8 px below it, and the fist hangs 86.4 px below that. The pick-up body starts on
    // the fist but is static, so the solver does not move it.
    const std::vector<Body> expectedBodies = {
        {hero->bodyBody, b2_dynamicBody, 112, 224, true},           {hero->arm1Body, b2_dynamicBody, 112, 224, false},
        {hero->arm2Body, b2_dynamicBody, 112, 300.8, false},        {hero->fistBody, b2_dynamicBody, 112, 387.2, true},
        {hero->fistCollisionBody, b2_staticBody, 112, 387.2, true},
    };
    for (const Body& b : expectedBodies) {
        EXPECT_EQ(b.body->GetType(), b.type);
        EXPECT_NEAR(platform::toPixels(b.body->GetPosition().x), b.x, 1e-3);
        EXPECT_NEAR(platform::toPixels(b.body->GetPosition().y), b.y, 1e-3);
        EXPECT_EQ(b.body->IsFixedRotation(), b.fixedRotation);
    }
}

TEST_F(HeroBodyTest, FixturesHaveTheirShapesMaterialsFiltersAndRecords)
{
    start();
    // Which flag the fixture's Properties record must carry. None means that the fixture must have
    // no record at all, not a record with its flags off.
    enum Role { None, Head, Belly, Fist };
    struct Row {
        const char* name;
        b2Fixture* fixture;
        double width, height; ///< box size, or twice the radius of a circle
        bool circle;
        double centreX, centreY; ///< relative to the body
        double density, restitution;
        int category, mask;
        Role role;
    };
    // Density and filter split the monster in two: the trunk's parts weigh 100 per square metre
    // and the arm's 1, so a swinging arm hardly shifts the trunk. The belly box is the exception,
    // with the trunk's density but the limbs' filter.
    const std::vector<Row> rows = {
        {"trunk box", hero->bodyFixture, 64, 128, false, 0, 0, 100, 0.2, 1, 5, None},
        {"big head", hero->headFixture1, 96, 96, true, 29, -76, 100, 0.2, 1, 5, Head},
        {"small head", hero->headFixture2, 48, 48, true, 80, -66, 100, 0.2, 1, 5, Head},
        {"belly circle", hero->bellyFixture, 56, 56, true, 30, 35, 100, 0.2, 1, 5, None},
        {"belly box", hero->brickFixture, 24, 12, false, 38, 60, 100, 0.2, 2, 9, Belly},
        {"upper arm", hero->arm1Fixture, 38.4, 115.2, false, 0, 28.8, 1, 0.2, 2, 9, None},
        {"forearm", hero->arm2Fixture, 33.6, 96, false, 0, 28.8, 1, 0.2, 2, 9, None},
        {"elbow knob", hero->elbowFixture, 52.8, 52.8, true, 0, 0, 1, 0.5, 2, 0xFFFF, Fist},
        {"fist", hero->fistFixture, 57.6, 57.6, true, 0, 0, 1, 0.6, 2, 9, Fist},
        {"pick-up circle", hero->fistCollisionFixture, 28.8, 28.8, true, 0, 0, 0, 0.6, 0, 0, None},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        b2Fixture& f = *r.fixture;
        EXPECT_EQ(f.GetType() == b2Shape::e_circle, r.circle);
        // No step runs between start() and these checks, so the box still shows the sizes and
        // offsets as built. A turned polygon would give a wider one.
        const platform::Rect box = platform::fixtureBox(f);
        const platform::Point body = platform::toPixels(f.GetBody()->GetPosition());
        // A polygon's box carries the engine's skin on every side.
        const double skin = r.circle ? 0.0 : platform::toPixels(b2_polygonRadius);
        // The skin counts twice, once for each side. Box2D's usual radius of 0.01 m is 0.3 px at
        // 30 px to the metre, so the trunk's 64 px measure 64.6.
        EXPECT_NEAR(box.width, r.width + 2 * skin, 1e-3);
        EXPECT_NEAR(box.height, r.height + 2 * skin, 1e-3);
        EXPECT_NEAR(box.x + box.width / 2 - body.x, r.centreX, 1e-3);
        EXPECT_NEAR(box.y + box.height / 2 - body.y, r.centreY, 1e-3);
        EXPECT_FLOAT_EQ(f.GetDensity(), static_cast<float>(r.density));
        EXPECT_FLOAT_EQ(f.GetRestitution(), static_cast<float>(r.restitution));
        // The knob slides along the street it rides on.
        EXPECT_FLOAT_EQ(f.GetFriction(), r.fixture == hero->elbowFixture ? 0.0f : b2FixtureDef().friction);
        EXPECT_FALSE(f.IsSensor());
        EXPECT_EQ(f.GetFilterData().categoryBits, r.category);
        EXPECT_EQ(f.GetFilterData().maskBits, r.mask);
        const Properties* record = Properties::Of(f);
        // Compares presence both ways, so a record on a plain part fails just as a missing one on
        // the head does.
        ASSERT_EQ(record != nullptr, r.role != None);
        if (record != nullptr) {
            EXPECT_EQ(record->isHead, r.role == Head);
            EXPECT_EQ(record->isBelly, r.role == Belly);
            EXPECT_EQ(record->isFist, r.role == Fist);
            EXPECT_FALSE(record->isBrick());
        }
    }
    // The pull at rest, before any punch. The fist's radius is 28.8 px or 0.96 m, so at density 1
    // it has a mass of about 2.9 kg and the limit is about 869 N.
    EXPECT_NEAR(hero->mouseJoint->GetMaxForce(), 300 * hero->fistBody->GetMass(), 1e-2);
}

TEST_F(HeroBodyTest, CollisionMatrixKeepsTheMonsterApartAndLetsEachPartMeetItsOwn)
{
    start();
    // Other fixtures of the level, as their owners filter them.
    struct Other {
        const char* name;
        std::uint16_t category, mask;
    };
    const std::vector<Other> others = {
        {"ground", 4, 0xFFFF}, {"brick", 1, 0xFFFF},          {"decoration", 4, 4},
        {"flyer", 1, 0xFFFE},  {"hit enemy", 0xFFFF, 0xFFFF}, {"dropped missile", 2, 0xFFFF},
    };
    struct Row {
        const char* name;
        b2Fixture* fixture;
        std::vector<bool> meets; ///< in the order of `others`
    };
    // Category 1 with mask 5 (bits 1 and 4). The decoration is refused from its own side, as its
    // mask 4 lacks bit 1, and so is the flyer with 0xFFFE; the missile fails because its category
    // 2 is not in 5.
    const std::vector<bool> trunk = {true, true, false, false, true, false};
    // Category 2 with mask 9 (bits 1 and 8). The ground's category 4 is not in 9, so the limbs
    // pass through the street, while the flyer's mask 0xFFFE does hold bit 2, so a fist can strike
    // what the trunk cannot touch.
    const std::vector<bool> limb = {false, true, false, true, true, false};
    const std::vector<Row> rows = {
        {"trunk box", hero->bodyFixture, trunk},
        {"big head", hero->headFixture1, trunk},
        {"small head", hero->headFixture2, trunk},
        {"belly circle", hero->bellyFixture, trunk},
        {"belly box", hero->brickFixture, limb},
        {"upper arm", hero->arm1Fixture, limb},
        {"forearm", hero->arm2Fixture, limb},
        {"fist", hero->fistFixture, limb},
        {"elbow knob", hero->elbowFixture, {true, true, false, true, true, true}},
        {"pick-up circle", hero->fistCollisionFixture, {false, false, false, false, false, false}},
    };
    // Both sides must accept each other, which is the engine's own rule for fixtures that share no
    // group. It is written out because the other fixtures exist here only as filter values.
    const auto meets = [](const b2Filter& a, const b2Filter& b) {
        return (a.maskBits & b.categoryBits) != 0 && (b.maskBits & a.categoryBits) != 0;
    };
    b2ContactFilter engine;
    for (const Row& r : rows) {
        for (std::size_t i = 0; i < others.size(); ++i) {
            b2Filter other;
            other.categoryBits = others[i].category;
            other.maskBits = others[i].mask;
            EXPECT_EQ(meets(r.fixture->GetFilterData(), other), r.meets[i]) << r.name << " / " << others[i].name;
        }
        for (const Row& s : rows) {
            // Fixtures of one body never collide in Box2D, but the filter alone does not know
            // that: two trunk parts, both category 1 with mask 5, would be let through. Such pairs
            // are therefore left out.
            if (r.fixture->GetBody() != s.fixture->GetBody()) {
                EXPECT_FALSE(engine.ShouldCollide(r.fixture, s.fixture)) << r.name << " / " << s.name;
            }
        }
    }

    // In the running world only the trunk's parts and the elbow knob ever touch the ground,
    // and no two of the monster's fixtures touch.
    const std::vector<b2Fixture*> mine = {
        hero->bodyFixture, hero->headFixture1, hero->headFixture2, hero->bellyFixture, hero->brickFixture,
        hero->arm1Fixture, hero->arm2Fixture,  hero->elbowFixture, hero->fistFixture,  hero->fistCollisionFixture};
    const auto isMine = [&mine](const b2Fixture* f) { return std::find(mine.begin(), mine.end(), f) != mine.end(); };
    bool elbowTouchedGround = false;
    for (int frame = 0; frame < 90; ++frame) {
        step();
        for (b2Contact* c = Utils::m_world->GetContactList(); c != nullptr; c = c->GetNext()) {
            // The engine lists a contact as soon as two bounding boxes overlap, so a listed pair
            // may not touch yet.
            if (!c->IsTouching()) continue;
            const b2Fixture* a = c->GetFixtureA();
            const b2Fixture* b = c->GetFixtureB();
            EXPECT_FALSE(isMine(a) && isMine(b));
            // The engine decides which fixture is A and which is B, so the monster's part is
            // looked for on both sides.
            for (const b2Fixture* f : {a, b}) {
                const b2Fixture* other = f == a ? b : a;
                if (isMine(f) && !isMine(other)) {
                    // The arms, the fist and the belly box are missing on purpose: their mask
                    // lacks the ground's category.
                    EXPECT_TRUE(f == hero->bodyFixture || f == hero->headFixture1 || f == hero->headFixture2 ||
                                f == hero->bellyFixture || f == hero->elbowFixture);
                    elbowTouchedGround = elbowTouchedGround || f == hero->elbowFixture;
                }
            }
        }
    }
    EXPECT_TRUE(elbowTouchedGround) << "the knob rides on the street";
}

TEST_F(HeroBodyTest, ArmBendsForwardWithinItsJointLimits)
{
    start(false);
    b2RevoluteJoint& shoulder = *hero->revoluteJointsArray[0];
    b2RevoluteJoint& elbow = *hero->revoluteJointsArray[1];
    b2RevoluteJoint& wrist = *hero->revoluteJointsArray[2];
    EXPECT_TRUE(shoulder.IsLimitEnabled());
    // A revolute joint's angle is body B's less body A's. The arm is A here, so a forward swing,
    // negative for the arm, counts as positive: the arm may go 180 degrees forward and 45 back.
    EXPECT_FLOAT_EQ(shoulder.GetLowerLimit(), static_cast<float>(-PI / 4));
    EXPECT_FLOAT_EQ(shoulder.GetUpperLimit(), static_cast<float>(PI));
    EXPECT_EQ(shoulder.GetBodyA(), hero->arm1Body);
    EXPECT_EQ(shoulder.GetBodyB(), hero->bodyBody);
    EXPECT_TRUE(elbow.IsLimitEnabled());
    EXPECT_FLOAT_EQ(elbow.GetLowerLimit(), static_cast<float>(PI / 8));
    // 90 + 36 = 126 degrees. The lower limit of 22.5 is above 0, so the elbow never straightens
    // fully.
    EXPECT_FLOAT_EQ(elbow.GetUpperLimit(), static_cast<float>(PI / 2 + PI / 5));
    EXPECT_EQ(elbow.GetBodyA(), hero->arm2Body);
    EXPECT_FALSE(wrist.IsLimitEnabled());
    EXPECT_FALSE(wrist.IsMotorEnabled());
    EXPECT_EQ(wrist.GetBodyA(), hero->fistBody);
    EXPECT_EQ(hero->mouseJoint->GetBodyB(), hero->fistBody);

    // The trunk lifted clear of the street; the fist pulled to points around it.
    const b2Vec2 trunk = platform::toMetres(platform::Point{300, 100});
    struct Case {
        const char* name;
        double dx, dy;         ///< target from the trunk, px
        double minArm, maxArm; ///< upper arm's angle, degrees (negative: swung forward)
    };
    const std::vector<Case> cases = {
        {"ahead", 150, 0, -120, -30},
        {"up and ahead", 100, -140, -190, -100},
        {"behind and low", -150, 60, 20, 50},
    };
    const double tolerance = 4.0; // the engine lets a joint give a little under a hard pull
    for (const Case& c : cases) {
        // This also replaces the hero and its joints, so the joints are fetched again below; the
        // references above belong to the level built first.
        start(false); // each pull starts from the hanging arm
        b2RevoluteJoint& shoulderNow = *hero->revoluteJointsArray[0];
        b2RevoluteJoint& elbowNow = *hero->revoluteJointsArray[1];
        for (int i = 0; i < 45; ++i) {
            // The trunk is put back and stilled before every step, or gravity and the pull of the
            // arm would carry it away from the point the targets are measured from.
            hero->bodyBody->SetTransform(trunk, 0.0f);
            hero->bodyBody->SetLinearVelocity(b2Vec2_zero);
            // The strength of a punch. The far weaker pull at rest might leave the arm short of
            // its limits.
            hero->mouseJoint->SetMaxForce(100000.0f);
            hero->mouseJoint->SetTarget(trunk + platform::toMetres(platform::Point{c.dx, c.dy}));
            // Steps the world alone. The hero's own update would set the mouse joint's target back
            // to the resting place.
            Utils::m_world->Step(platform::TIME_STEP, 10, 10);
        }
        const double arm = hero->arm1Body->GetAngle() * 180 / PI;
        EXPECT_GT(arm, c.minArm) << c.name;
        EXPECT_LT(arm, c.maxArm) << c.name;
        // With the tolerance the range is -49 to 184 degrees. The pull behind and low is the one
        // that presses against the lower end.
        EXPECT_GE(shoulderNow.GetJointAngle() * 180 / PI, -45 - tolerance) << c.name;
        EXPECT_LE(shoulderNow.GetJointAngle() * 180 / PI, 180 + tolerance) << c.name;
        EXPECT_GE(elbowNow.GetJointAngle() * 180 / PI, 22.5 - tolerance) << c.name;
        EXPECT_LE(elbowNow.GetJointAngle() * 180 / PI, 126 + tolerance) << c.name;
        // The forearm always bends further forward than the upper arm.
        EXPECT_LT(hero->arm2Body->GetAngle(), hero->arm1Body->GetAngle()) << c.name;
        EXPECT_FLOAT_EQ(hero->fistBody->GetAngle(), 0.0f);
    }
}

class HeroWalkTest : public HeroFixture {};

TEST_F(HeroWalkTest, WalksAtASteadySpeedAndStopsThirtySevenUpdatesAfterTheSwitchGoesOff)
{
    start();
    // Long enough for the speed to settle and for the opening roar to be over.
    step(200);
    EXPECT_EQ(hero->currentState, State::IsWalkingState);
    // The speed that stays the same when 9 is added and 11 per cent then lost: (72.82 + 9) * 0.89
    // = 72.82.
    EXPECT_NEAR(hero->xVel, 9 * 0.89 / 0.11, 1e-6);
    const double x = hero->xPos;
    // Thirty ticks make one second, so the distance covered can be compared with the speed
    // directly.
    step(30);
    // The trunk is given 72.8 px a second; its rub on the street takes a few per cent.
    EXPECT_GT(hero->xPos - x, 69.0);
    EXPECT_LT(hero->xPos - x, 72.9);
    EXPECT_GE(hero->yPos, 224);
    EXPECT_LE(hero->yPos, 232);
    // The walk bobs downward only, by up to 8 px, because of the absolute value. At x 160 the sine
    // of 5 is -0.959, which gives 224 + 7.67 = 231.67.
    EXPECT_NEAR(hero->yPos, 224 + std::abs(std::sin(hero->xPos / 32) * 8), 1e-9);

    level->collisionsManager->PUNCH_X = 0; // the walk switch goes off
    // Losing 11 per cent an update, 72.82 falls to about 1.10 after 36 updates and would be 0.98
    // after 37, where the speed is cut to 0 and the monster stands.
    step(36);
    EXPECT_GT(hero->xVel, 1.0);
    EXPECT_EQ(hero->currentState, State::IsWalkingState);
    step(1);
    EXPECT_EQ(hero->xVel, 0.0);
    EXPECT_EQ(hero->currentState, State::IsStandingState);
    EXPECT_EQ(hero->lastState, State::IsWalkingState);
    const double stopped = hero->xPos;
    // A full second more shows that the trunk does not slide on once the speed is 0.
    step(30);
    EXPECT_NEAR(hero->xPos, stopped, 0.01);
}

TEST_F(HeroWalkTest, RoarsInTheEighthUpdateAndWalksOnWhenTheRoarEnds)
{
    start();
    step(7);
    EXPECT_EQ(hero->currentState, State::IsWalkingState);
    EXPECT_EQ(plays(), std::vector<std::string>{});
    step(1);
    EXPECT_EQ(hero->currentState, State::IsRoaringState);
    // The delay has run out and stays at -1, which keeps the opening roar from coming again.
    EXPECT_EQ(hero->firstRoarDelay, -1);
    EXPECT_EQ(plays(), std::vector<std::string>{"SoundRoar"});
    EXPECT_EQ(frame(poses()), 3);
    const double x = hero->xPos;
    // The roar's clip shows frame 1 in update 8, so update 41 shows frame 41 - 7 = 34.
    step(33); // update 41: the roar animation shows frame 34
    EXPECT_EQ(hero->currentState, State::IsRoaringState);
    EXPECT_GT(hero->xPos, x + 60) << "the walk goes on under the roar";
    // The return to standing and the new start of the walk happen in the same update, so standing
    // is seen only in lastState.
    step(1); // frame 35: back to standing, and the walk takes it on at once
    EXPECT_EQ(hero->currentState, State::IsWalkingState);
    EXPECT_EQ(hero->lastState, State::IsStandingState);
    EXPECT_EQ(frame(poses()), 1);
}

TEST_F(HeroWalkTest, WithTheSwitchOffItNeverWalksAndOnlyRoarsOnce)
{
    start(false);
    // 120 updates are far more than the roar needs, so a second roar or a late first step would
    // show.
    step(120);
    EXPECT_EQ(hero->currentState, State::IsStandingState);
    EXPECT_EQ(hero->lastState, State::IsRoaringState);
    EXPECT_NEAR(hero->xPos, 112, 1e-3);
    EXPECT_EQ(plays(), std::vector<std::string>{"SoundRoar"});
}

TEST_F(HeroWalkTest, FreezeHoldsTheMonsterAtItsXWhileItStaysWalking)
{
    start();
    // Past the end of the opening roar in update 42, so the monster is walking when it is frozen.
    step(60);
    hero->freeze(240);
    EXPECT_EQ(hero->xVel, 0.0);
    // The walk switch is still on during these steps, so the speed would build up again if the
    // freeze did not hold it at 0.
    step(30);
    EXPECT_EQ(hero->currentState, State::IsWalkingState);
    EXPECT_EQ(hero->xVel, 0.0);
    EXPECT_NEAR(hero->xPos, 240, 1e-9);
    // The physics body must stand where xPos says, or the next update would start from another
    // place.
    EXPECT_NEAR(platform::toPixels(hero->bodyBody->GetPosition().x), 240, 1e-3);
}

TEST_F(HeroWalkTest, APushedBackTrunkReturnsToEightyPixelsBehindItsFarthestX)
{
    start(false);
    step(20);
    // 112 + 80 = 192. As the return point is 80 px behind this value, it is the start point itself
    // until the monster gets farther.
    ASSERT_NEAR(hero->maxXPos, 192, 1e-9) << "starts 80 px beyond the start point";
    // Puts the trunk 100 px behind the start point, in place of a push. The speed set next has to
    // be dropped with the return.
    hero->bodyBody->SetTransform(platform::toMetres(platform::Point{12, 226}), 0.0f);
    hero->xVel = 30;
    step(1);
    EXPECT_NEAR(hero->xPos, 112, 1e-9);
    EXPECT_EQ(hero->xVel, 0.0);
}

class HeroPunchTest : public HeroFixture {};

TEST_F(HeroPunchTest, ATapIsAcceptedOnlyElevenFramesAfterTheLastOne)
{
    struct Case {
        int gap;
        bool accepted;
    };
    // The 20 steps before the first tap make sure that it is accepted, and each gap gets a level
    // of its own so that no count carries over.
    for (const Case& c : std::vector<Case>{{10, false}, {11, true}}) {
        start();
        step(20);
        hero->punch(hero->xPos + 300, 150);
        ASSERT_EQ(hero->FIST_STATE, 1);
        step(c.gap);
        hero->punch(hero->xPos + 250, 100);
        // The state alone does not tell which tap set it, so the height is compared too: a refused
        // second tap leaves the first one's 150. The x is left out, as the monster walks on
        // between the taps.
        EXPECT_EQ(hero->FIST_STATE == 1 && hero->punch_target_y == 100, c.accepted) << c.gap;
    }
}

TEST_F(HeroPunchTest, TheFistHoldsItsTargetForFiveUpdatesThenRestsAgain)
{
    start(false);
    step(20);
    // The monster stands at 112, so 500 lies 388 px ahead, beyond the nearest reach of 200, and is
    // taken as it is.
    hero->punch(500, 120);
    for (int update = 1; update <= 6; ++update) {
        step(1);
        const b2Vec2 target = hero->mouseJoint->GetTarget();
        if (update <= 5) {
            EXPECT_NEAR(platform::toPixels(target.x), 500, 1e-3) << update;
            EXPECT_NEAR(platform::toPixels(target.y), 120, 1e-3) << update;
        } else {
            EXPECT_NEAR(platform::toPixels(target.x), hero->xPos + 72, 1e-3);
            EXPECT_NEAR(platform::toPixels(target.y), hero->yPos + 16, 1e-3);
        }
        // The state goes back to 0 in the fifth update while the target is still the tap; the
        // sixth update is the first to see the state at 0 and pull the fist to its rest.
        EXPECT_EQ(hero->FIST_STATE, update < 5 ? 1 : 0) << update;
    }
    // The punch's strength stays on the joint after the fist has gone back.
    EXPECT_FLOAT_EQ(hero->mouseJoint->GetMaxForce(), 100000.0f);
}

TEST_F(HeroPunchTest, ATapNearerThanTwoHundredPixelsIsSentTwoHundredAhead)
{
    start(false);
    step(20);
    struct Case {
        double tapAhead, expectedAhead;
    };
    // The target is the farther of the tap and 200 px ahead. A tap behind the monster is moved
    // forward as well, exactly 200 stays, and half a pixel more is already kept as tapped.
    for (const Case& c : std::vector<Case>{{-300, 200}, {0, 200}, {200, 200}, {200.5, 200.5}}) {
        // A fist at rest and a full enough counter let the next tap through without a step, so
        // xPos is the same for all cases.
        hero->FIST_STATE = 0;
        hero->fist_punch_counter_2 = 6;
        hero->punch(hero->xPos + c.tapAhead, 77);
        EXPECT_DOUBLE_EQ(hero->punch_target_x - hero->xPos, c.expectedAhead) << c.tapAhead;
        EXPECT_EQ(hero->punch_target_y, 77);
    }
}

TEST_F(HeroPunchTest, ATargetBeyondRangeIsRefusedOrHeldInsideTheLevel)
{
    start(false);
    step(20);
    const LevelData& bounds = *level->levelData;
    // NaN answers false to every comparison, so clamping alone cannot be relied on to bring it
    // into range; it has to be refused, and so does infinity.
    hero->punch(std::nan(""), 100);
    EXPECT_EQ(hero->FIST_STATE, 0) << "no target at all";
    hero->punch(400, HUGE_VAL);
    EXPECT_EQ(hero->FIST_STATE, 0);
    // Finite as a double, but beyond the largest float of about 3.4e38, so it would become
    // infinite in a b2Vec2. Clamping to the level's edges comes first.
    hero->punch(1e39, -1e39);
    ASSERT_EQ(hero->FIST_STATE, 1);
    EXPECT_EQ(hero->punch_target_x, bounds.END_X);
    EXPECT_EQ(hero->punch_target_y, bounds.START_Y);
    // Covers the five updates of the hold and the return to rest, so a bad target would have
    // reached the joint and the trunk by now.
    step(8);
    EXPECT_TRUE(std::isfinite(hero->xPos) && std::isfinite(hero->fistBody->GetPosition().x)) << "the arm stays whole";
}

TEST_F(HeroPunchTest, APunchStrikesForwardAndUpward)
{
    start(false);
    step(30);
    hero->punch(hero->xPos + 200, hero->yPos - 100);
    step(5);
    const platform::Point fist = platform::toPixels(hero->fistBody->GetPosition());
    EXPECT_GT(fist.x - hero->xPos, 100);
    // Negative is upward here: the fist must be more than 20 px above the trunk's origin, though
    // it hangs below it at rest.
    EXPECT_LT(fist.y - hero->yPos, -20);
    // In radians, about 29 degrees forward.
    EXPECT_LT(hero->arm1Body->GetAngle(), -0.5) << "the upper arm swings forward";
}

} // namespace
} // namespace quakemor
