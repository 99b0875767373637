/*
 * Checks the physics helpers against Box2D itself: fixture boxes and overlaps, joint handles, and
 * the builders that make and destroy bodies, fixtures and joints. Tests that need bodies make a
 * world of their own on the stack and mostly place them through boxBody, in pixels, while Box2D
 * works in metres. The builders are first compared with the engine's defaults and with the values
 * given to them. A table of death tests then runs them in two wrong situations, from a contact
 * callback during a step and with a null world.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <functional>
#include <string>

#include "platform/physics/FixtureBox.h"
#include "platform/physics/JointDestructionListener.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor::platform {
namespace {

// Takes the centre and half sizes in pixels, so 8 and 8 give a box of 16 x 16 px. It calls Box2D
// directly rather than the createBody and createFixture builders tested further down. The world
// owns the body, and the pointer is good until the body or the world is destroyed.
b2Body* boxBody(b2World& world, b2BodyType type, Point centrePixels, double halfWidth, double halfHeight)
{
    b2BodyDef definition;
    definition.type = type;
    definition.position = toMetres(centrePixels);
    b2Body* body = world.CreateBody(&definition);
    b2PolygonShape shape;
    shape.SetAsBox(toMetres(halfWidth), toMetres(halfHeight));
    // Box2D clones the shape into the fixture, so the local one may go out of scope. The density
    // of 1 gives a dynamic box its mass, which the mouse joint test reads back.
    body->CreateFixture(&shape, 1.0f);
    return body;
}

// The world is never stepped here. Box2D's broad-phase keeps boxes enlarged by a margin, and the
// tolerances below leave no room for it.
TEST(FixtureBoxTest, FollowsTheBodyAtOnceNotTheBroadPhase)
{
    b2World world(GRAVITY);
    b2Body* body = boxBody(world, b2_staticBody, {104, 200}, 8, 8);
    const b2Fixture& fixture = *body->GetFixtureList();
    // The engine's box includes the polygon's skin on every side.
    const double skin = toPixels(b2_polygonRadius);
    // The body stands at (104, 200) with half sizes of 8, so the bare box starts at 104 - 8 = 96
    // and 200 - 8 = 192; the skin moves both edges further out.
    Rect box = fixtureBox(fixture);
    EXPECT_NEAR(box.x, 96 - skin, 1e-3);
    EXPECT_NEAR(box.y, 192 - skin, 1e-3);
    EXPECT_NEAR(box.width, 16 + 2 * skin, 1e-3);
    // Turned by 45 degrees about its origin: the box follows before any step.
    body->SetTransform(toMetres(Point{104, 200}), static_cast<float>(b2_pi / 4));
    box = fixtureBox(fixture);
    // A square of side 16 turned by 45 degrees is as wide as its diagonal, about 22.6 px. The skin
    // is added after the turn and so keeps its size.
    EXPECT_NEAR(box.width, 16 * std::sqrt(2.0) + 2 * skin, 1e-2);
    const Point centre = fixtureCentre(fixture);
    EXPECT_NEAR(centre.x, 104, 1e-3);
    EXPECT_NEAR(centre.y, 200, 1e-3);
    // Read at a transform of our own, the box is where the body would put it, not where it is.
    const Rect unturned = fixtureBox(fixture, b2Transform(toMetres(Point{204, 200}), b2Rot(0.0f)));
    // 204 - 8 = 196, and the width is back to 16 px plus skin, although the body itself still
    // stands turned at x = 104.
    EXPECT_NEAR(unturned.x, 196 - skin, 1e-3);
    EXPECT_NEAR(unturned.width, 16 + 2 * skin, 1e-3);
}

TEST(JointDestructionListenerTest, ClearsHandlesOfJointsDestroyedWithTheirBody)
{
    b2World world(GRAVITY);
    JointDestructionListener listener;
    world.SetDestructionListener(&listener);
    b2Body* ground = createGroundBody(&world);
    b2Body* body = boxBody(world, b2_dynamicBody, {50, 50}, 8, 8);
    b2MouseJointDef definition = mouseJointDef(ground, body, body->GetPosition(), 100.0f);
    auto* mouse = static_cast<b2MouseJoint*>(world.CreateJoint(&definition));
    b2MouseJoint* handle = mouse;
    b2MouseJoint* forgotten = mouse;
    // Two handles watch the same joint. forget takes the address of the handle, not the joint, so
    // it drops one of them and leaves the other watched.
    listener.watch(mouse, &handle);
    listener.watch(mouse, &forgotten);
    listener.forget(&forgotten);
    // Box2D destroys the joints of a body along with it and tells the destruction listener about
    // each one first. Without that call, handle would go on pointing at a joint that is gone.
    world.DestroyBody(body);
    EXPECT_EQ(handle, nullptr);
    // Just the address is compared; the joint behind it no longer exists and must not be read.
    EXPECT_EQ(forgotten, mouse); // no longer watched: left alone
}

TEST(DistanceJointTest, HoldsTheBodiesAtTheirDistanceAtCreationWithoutSpring)
{
    b2World world(GRAVITY);
    b2Body* carrier = boxBody(world, b2_kinematicBody, {100, 100}, 8, 8);
    b2Body* load = boxBody(world, b2_dynamicBody, {124, 172}, 8, 8);
    b2DistanceJoint* joint =
        createDistanceJoint(&world, *carrier, *load, carrier->GetPosition(), toMetres(Point{124, 172}));
    // The bodies stand 24 px and 72 px apart on the two axes, so the length is the square root of
    // 5760, about 75.9 px. Minimum and maximum equal to it, with a stiffness of 0, make the joint
    // a rigid rod.
    const double length = std::sqrt(24.0 * 24.0 + 72.0 * 72.0);
    EXPECT_NEAR(toPixels(joint->GetLength()), length, 1e-3);
    EXPECT_NEAR(toPixels(joint->GetMinLength()), length, 1e-3);
    EXPECT_NEAR(toPixels(joint->GetMaxLength()), length, 1e-3);
    EXPECT_EQ(joint->GetStiffness(), 0.0f);
    // The load starts off to one side of the carrier, so gravity swings it during these steps. Its
    // position may change, but its distance may not drift by more than half a pixel.
    for (int i = 0; i < 60; ++i) world.Step(TIME_STEP, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
    EXPECT_NEAR(toPixels((load->GetPosition() - carrier->GetPosition()).Length()), length, 0.5) << "rigid under gravity";
}

TEST(FixturesOverlapTest, TestsTheShapesWhereTheirBodiesStandWhateverTheFilters)
{
    b2World world(GRAVITY);
    b2Body* first = boxBody(world, b2_dynamicBody, {100, 100}, 56, 4);
    b2Body* second = createBody(&world, {});
    b2Fixture* round = createFixture(*second, circleShape(12), {.categoryBits = 0, .maskBits = 0});
    b2Fixture* box = first->GetFixtureList();
    // With category and mask bits of 0, Box2D makes no contact between the two fixtures, so the
    // answer has to come from the shapes themselves.
    b2Filter none;
    none.categoryBits = 0;
    none.maskBits = 0;
    box->SetFilterData(none);
    // The box spans x 44 to 156 and y 96 to 104, and the circle has a radius of 12. At y = 115 the
    // circle reaches up to 103 and overlaps; at 117 it stops at 105 and does not. At x = 170 it
    // reaches left to 158, 2 px short of the box.
    const struct {
        Point at;
        bool overlaps;
    } rows[] = {{{150, 100}, true}, {{100, 115}, true}, {{100, 117}, false}, {{170, 100}, false}};
    for (const auto& row : rows) {
        second->SetTransform(toMetres(row.at), 0.0f);
        EXPECT_EQ(fixturesOverlap(*box, *round), row.overlaps) << row.at.x << ", " << row.at.y;
    }
}

TEST(MouseJointDefTest, UsesFiveHertzAndPointSevenDamping)
{
    b2World world(GRAVITY);
    b2Body* ground = createGroundBody(&world);
    b2Body* body = boxBody(world, b2_dynamicBody, {50, 50}, 8, 8);
    const b2MouseJointDef definition = mouseJointDef(ground, body, {1, 1}, 10.0f);
    // The ground is static, so the mass of the dynamic body alone enters the formulas. At 5 Hz
    // omega is about 31.4 per second; a mass of 1 would give a stiffness of about 987 and a
    // damping of about 44.
    const float mass = body->GetMass();
    const float omega = 2.0f * b2_pi * 5.0f;
    EXPECT_NEAR(definition.stiffness, mass * omega * omega, 1e-3);
    EXPECT_NEAR(definition.damping, 2.0f * mass * 0.7f * omega, 1e-3);
    EXPECT_EQ(definition.maxForce, 10.0f);
}

TEST(PhysicsBuildersTest, DefaultsAreTheEngines)
{
    // Bodies and fixtures made through the builders must match the engine's own definitions
    // field for field, or a level built through them would simulate differently.
    const b2FixtureDef engineFixture;
    // The fields are compared one by one, so a field added to one of these definitions needs a
    // line of its own here.
    const FixtureDef fixture;
    EXPECT_EQ(fixture.density, engineFixture.density);
    EXPECT_EQ(fixture.friction, engineFixture.friction);
    EXPECT_EQ(fixture.restitution, engineFixture.restitution);
    EXPECT_EQ(fixture.categoryBits, engineFixture.filter.categoryBits);
    EXPECT_EQ(fixture.maskBits, engineFixture.filter.maskBits);
    const b2BodyDef engineBody;
    const BodyDef body;
    EXPECT_EQ(body.type, engineBody.type);
    EXPECT_EQ(body.angle, engineBody.angle);
    EXPECT_EQ(body.fixedRotation, engineBody.fixedRotation);
    const b2RevoluteJointDef engineJoint;
    const RevoluteJointDef joint;
    EXPECT_EQ(joint.enableLimit, engineJoint.enableLimit);
    EXPECT_EQ(joint.lowerAngle, engineJoint.lowerAngle);
    EXPECT_EQ(joint.upperAngle, engineJoint.upperAngle);
}

TEST(PhysicsBuildersTest, BuildWhatTheDefinitionsSay)
{
    b2World world(GRAVITY);
    // The position is in metres here, while boxShape and circleShape below take pixels. The
    // numbers are exact as floats, so they can be compared with EXPECT_EQ.
    b2Body* body =
        createBody(&world, {.type = b2_dynamicBody, .position = {1.0f, 2.0f}, .angle = 0.5f, .fixedRotation = true});
    EXPECT_EQ(body->GetType(), b2_dynamicBody);
    EXPECT_EQ(body->GetPosition(), b2Vec2(1.0f, 2.0f));
    EXPECT_EQ(body->GetAngle(), 0.5f);
    EXPECT_TRUE(body->IsFixedRotation());

    // A 32 x 16 px box centred 30 px right of the origin, and a 6 px circle 15 px below it.
    const b2Fixture* box = createFixture(
        *body, boxShape(16, 8, {30, 0}),
        {.density = 2.0f, .friction = 0.0f, .restitution = 0.5f, .categoryBits = 4, .maskBits = 9});
    EXPECT_EQ(box->GetDensity(), 2.0f);
    EXPECT_EQ(box->GetFriction(), 0.0f);
    EXPECT_EQ(box->GetRestitution(), 0.5f);
    EXPECT_EQ(box->GetFilterData().categoryBits, 4);
    EXPECT_EQ(box->GetFilterData().maskBits, 9);
    const auto& polygon = static_cast<const b2PolygonShape&>(*box->GetShape());
    EXPECT_NEAR(toPixels(polygon.m_centroid).x, 30, 1e-4);
    // The corners are checked by their distance from the centre, x at 14 or 46 and y at -8 or 8,
    // so their order in the polygon does not matter.
    for (int i = 0; i < polygon.m_count; ++i) {
        EXPECT_NEAR(std::abs(toPixels(polygon.m_vertices[i].x) - 30), 16, 1e-4);
        EXPECT_NEAR(std::abs(toPixels(polygon.m_vertices[i].y)), 8, 1e-4);
    }
    const b2CircleShape circle = circleShape(6, {0, 15});
    EXPECT_NEAR(toPixels(circle.m_radius), 6, 1e-4);
    EXPECT_NEAR(toPixels(circle.m_p).y, 15, 1e-4);

    b2Body* other = createBody(&world, {.type = b2_dynamicBody});
    b2RevoluteJoint* joint = createRevoluteJoint(
        &world, *body, *other, {.anchor = {1.0f, 2.0f}, .enableLimit = true, .lowerAngle = -0.25f, .upperAngle = 1.0f});
    EXPECT_EQ(joint->GetBodyA(), body);
    EXPECT_EQ(joint->GetBodyB(), other);
    // The joint stores its anchor relative to each body; these getters turn it back into a world
    // point, which must be the anchor given, from either side.
    EXPECT_NEAR(joint->GetAnchorA().x, 1.0f, 1e-6);
    EXPECT_NEAR(joint->GetAnchorB().y, 2.0f, 1e-6);
    EXPECT_TRUE(joint->IsLimitEnabled());
    EXPECT_EQ(joint->GetLowerLimit(), -0.25f);
    EXPECT_EQ(joint->GetUpperLimit(), 1.0f);
}

TEST(PhysicsBuildersTest, DestroyClearsTheHandleAndAnEmptyHandleNeedsNoWorld)
{
    b2World world(GRAVITY);
    b2Body* body = createBody(&world, {.type = b2_dynamicBody});
    b2Body* other = createBody(&world, {.type = b2_dynamicBody});
    b2RevoluteJoint* joint = createRevoluteJoint(&world, *body, *other, {});

    // The joint goes before its body. Box2D would destroy it together with the body, and the joint
    // variable here would be left dangling.
    destroyJoint(&world, joint);
    EXPECT_EQ(joint, nullptr);
    EXPECT_EQ(world.GetJointCount(), 0);
    destroyBody(&world, body);
    EXPECT_EQ(body, nullptr);
    EXPECT_EQ(world.GetBodyCount(), 1);
    destroyBody(&world, body); // an empty handle is left alone
    // Both handles are null by now, so the null world does not stop the program as it does in the
    // death tests below, where the handles hold real objects.
    destroyBody(nullptr, body);
    destroyJoint(nullptr, joint);
    EXPECT_EQ(world.GetBodyCount(), 1);
}

// A box resting in the ground (so the step reports a contact) and a pinned pair beside it.
struct Scene {
    b2Body* ground = nullptr;
    b2Body* box = nullptr;
    // Stands at x = 400, well clear of the ground's box, so it takes no part in the contact.
    b2Body* pinned = nullptr;
    b2RevoluteJoint* pin = nullptr;
};

using Builder = std::function<void(b2World*, Scene&)>;

// Runs the builder on the world from inside its step, in a contact callback.
void buildInsideTheStep(const Builder& build)
{
    b2World world(GRAVITY);
    Scene scene;
    // The top of the ground is at y = 90 and the box reaches down to y = 100. They overlap by 10
    // px from the start, so the first step already begins a contact.
    scene.ground = boxBody(world, b2_staticBody, {100, 100}, 50, 10);
    scene.box = boxBody(world, b2_dynamicBody, {100, 92}, 8, 8);
    scene.pinned = boxBody(world, b2_dynamicBody, {400, 100}, 8, 8);
    scene.pin = createRevoluteJoint(&world, *scene.ground, *scene.pinned, {.anchor = toMetres(Point{400, 100})});
    // A local struct cannot use the variables of the function around it, so it carries pointers to
    // them.
    struct InsideStep : b2ContactListener {
        const Builder* build = nullptr;
        b2World* world = nullptr;
        Scene* scene = nullptr;
        // Box2D calls this while Step has the world locked, the state in which bodies and joints
        // must not be made or destroyed.
        void BeginContact(b2Contact*) override { (*build)(world, *scene); }
    } listener;
    listener.build = &build;
    listener.world = &world;
    listener.scene = &scene;
    world.SetContactListener(&listener);
    world.Step(TIME_STEP, VELOCITY_ITERATIONS, POSITION_ITERATIONS);
}

// Runs the builder with no world, as after a level's teardown.
void buildWithoutAWorld(const Builder& build)
{
    b2World world(GRAVITY);
    Scene scene;
    scene.ground = createGroundBody(&world);
    scene.box = boxBody(world, b2_dynamicBody, {100, 92}, 8, 8);
    scene.pinned = boxBody(world, b2_dynamicBody, {400, 100}, 8, 8);
    scene.pin = createRevoluteJoint(&world, *scene.ground, *scene.pinned, {.anchor = toMetres(Point{400, 100})});
    // The world above exists to give the scene real bodies and a real joint. The null passed here
    // is thus the one thing the builder can object to.
    build(nullptr, scene);
}

// Box2D checks "not inside the step" only in its debug builds; these checks must hold in
// release builds too, where the engine would quietly make or destroy nothing.
TEST(PhysicsBuildersDeathTest, EveryBuilderStopsWithoutAWorldOrInsideTheStep)
{
    // In this style the child process starts the test program afresh and runs up to the deadly
    // statement, instead of going on from a fork in the middle of the test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        const char* name;
        Builder build;
    } rows[] = {
        {"createBody", [](b2World* world, Scene&) { (void)createBody(world, {}); }},
        {"destroyBody", [](b2World* world, Scene& scene) { destroyBody(world, scene.box); }},
        {"createRevoluteJoint",
         [](b2World* world, Scene& scene) { (void)createRevoluteJoint(world, *scene.box, *scene.pinned, {}); }},
        {"createDistanceJoint",
         [](b2World* world, Scene& scene) {
             (void)createDistanceJoint(world, *scene.box, *scene.pinned, scene.box->GetPosition(),
                                       scene.pinned->GetPosition());
         }},
        {"createJoint",
         [](b2World* world, Scene& scene) {
             b2PrismaticJointDef slide;
             // Initialize reads the two bodies and not the world, so it also works in the run
             // without a world, and createJoint is what stops.
             slide.Initialize(scene.ground, scene.box, scene.box->GetPosition(), b2Vec2(1.0f, 0.0f));
             (void)createJoint(world, slide);
         }},
        {"createJoint",
         [](b2World* world, Scene& scene) {
             (void)createJoint(world, mouseJointDef(scene.ground, scene.box, scene.box->GetPosition(), 10.0f));
         }},
        {"destroyJoint", [](b2World* world, Scene& scene) { destroyJoint(world, scene.pin); }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The row's name is part of the pattern searched for in the error output, as in
        // "destroyBody: called inside the physics step", so it must match the name the builder
        // reports. A builder that returns normally fails the check as well.
        EXPECT_DEATH(buildInsideTheStep(row.build), std::string(row.name) + ": called inside the physics step");
        EXPECT_DEATH(buildWithoutAWorld(row.build), std::string(row.name) + ": there is no physics world");
    }
}

} // namespace
} // namespace quakemor::platform
