#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "platform/physics/FixtureBox.h"
#include "platform/physics/JointDestructionListener.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor::platform {
namespace {

b2Body* boxBody(b2World& world, b2BodyType type, Point centrePixels, double halfWidth, double halfHeight)
{
    b2BodyDef definition;
    definition.type = type;
    definition.position = toMetres(centrePixels);
    b2Body* body = world.CreateBody(&definition);
    b2PolygonShape shape;
    shape.SetAsBox(toMetres(halfWidth), toMetres(halfHeight));
    body->CreateFixture(&shape, 1.0f);
    return body;
}

TEST(FixtureBoxTest, FollowsTheBodyAtOnceNotTheBroadPhase)
{
    b2World world(GRAVITY);
    b2Body* body = boxBody(world, b2_staticBody, {104, 200}, 8, 8);
    const b2Fixture& fixture = *body->GetFixtureList();
    // The engine's box includes the polygon's skin on every side.
    const double skin = toPixels(b2_polygonRadius);
    Rect box = fixtureBox(fixture);
    EXPECT_NEAR(box.x, 96 - skin, 1e-3);
    EXPECT_NEAR(box.y, 192 - skin, 1e-3);
    EXPECT_NEAR(box.width, 16 + 2 * skin, 1e-3);
    // Turned by 45 degrees about its origin: the box follows before any step.
    body->SetTransform(toMetres(Point{104, 200}), static_cast<float>(b2_pi / 4));
    box = fixtureBox(fixture);
    EXPECT_NEAR(box.width, 16 * std::sqrt(2.0) + 2 * skin, 1e-2);
    const Point centre = fixtureCentre(fixture);
    EXPECT_NEAR(centre.x, 104, 1e-3);
    EXPECT_NEAR(centre.y, 200, 1e-3);
}

TEST(JointDestructionListenerTest, ClearsHandlesOfJointsDestroyedWithTheirBody)
{
    b2World world(GRAVITY);
    JointDestructionListener listener;
    world.SetDestructionListener(&listener);
    b2Body* ground = createGroundBody(world);
    b2Body* body = boxBody(world, b2_dynamicBody, {50, 50}, 8, 8);
    b2MouseJointDef definition = mouseJointDef(ground, body, body->GetPosition(), 100.0f);
    auto* mouse = static_cast<b2MouseJoint*>(world.CreateJoint(&definition));
    b2MouseJoint* handle = mouse;
    b2MouseJoint* forgotten = mouse;
    listener.watch(mouse, &handle);
    listener.watch(mouse, &forgotten);
    listener.forget(&forgotten);
    world.DestroyBody(body);
    EXPECT_EQ(handle, nullptr);
    EXPECT_EQ(forgotten, mouse); // no longer watched: left alone
}

TEST(MouseJointDefTest, UsesFiveHertzAndPointSevenDamping)
{
    b2World world(GRAVITY);
    b2Body* ground = createGroundBody(world);
    b2Body* body = boxBody(world, b2_dynamicBody, {50, 50}, 8, 8);
    const b2MouseJointDef definition = mouseJointDef(ground, body, {1, 1}, 10.0f);
    const float mass = body->GetMass();
    const float omega = 2.0f * b2_pi * 5.0f;
    EXPECT_NEAR(definition.stiffness, mass * omega * omega, 1e-3);
    EXPECT_NEAR(definition.damping, 2.0f * mass * 0.7f * omega, 1e-3);
    EXPECT_EQ(definition.maxForce, 10.0f);
}

} // namespace
} // namespace quakemor::platform
