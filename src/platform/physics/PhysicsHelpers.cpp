/*
 * Fills in Box2D's own definitions from the smaller ones, converting pixel lengths to metres for
 * shapes, and hands them to the engine. Calls that make or destroy a body or a joint reach the
 * world through worldOutsideStep, so a breach stops at the call that caused it. Shapes are plain
 * values built without a world, and a fixture goes straight to its body.
 */
#include "platform/physics/PhysicsHelpers.h"

#include <box2d/b2_collision.h>

#include <cstdio>
#include <cstdlib>

#include "platform/physics/PhysicsUnits.h"

namespace quakemor::platform {

b2World& worldOutsideStep(b2World* world, std::string_view builder)
{
    if (world == nullptr || world->IsLocked()) {
        const char* broken = world == nullptr ? "there is no physics world" : "called inside the physics step";
        // A string_view need not end in a zero byte, so the precision limits the print to its
        // length.
        std::fprintf(stderr, "%.*s: %s\n", static_cast<int>(builder.size()), builder.data(), broken);
        std::abort();
    }
    return *world;
}

b2Body* createBody(b2World* world, const BodyDef& definition)
{
    b2BodyDef engineDef;
    engineDef.type = definition.type;
    engineDef.position = definition.position;
    engineDef.angle = definition.angle;
    engineDef.fixedRotation = definition.fixedRotation;
    return worldOutsideStep(world, "createBody").CreateBody(&engineDef);
}

b2Fixture* createFixture(b2Body& body, const b2Shape& shape, const FixtureDef& definition)
{
    b2FixtureDef engineDef;
    engineDef.shape = &shape;
    engineDef.density = definition.density;
    engineDef.friction = definition.friction;
    engineDef.restitution = definition.restitution;
    engineDef.filter.categoryBits = definition.categoryBits;
    engineDef.filter.maskBits = definition.maskBits;
    // With a density above 0 the engine also recomputes the body's mass here.
    return body.CreateFixture(&engineDef);
}

b2CircleShape circleShape(double radius, Point centre)
{
    b2CircleShape shape;
    shape.m_radius = toMetres(radius);
    shape.m_p = toMetres(centre);
    return shape;
}

b2PolygonShape boxShape(double halfWidth, double halfHeight, Point centre, double angle)
{
    b2PolygonShape shape;
    // SetAsBox takes half extents: 20 and 10 give a box of 40 by 20 px.
    shape.SetAsBox(toMetres(halfWidth), toMetres(halfHeight), toMetres(centre), static_cast<float>(angle));
    return shape;
}

b2RevoluteJoint* createRevoluteJoint(b2World* world, b2Body& first, b2Body& second, const RevoluteJointDef& definition)
{
    b2RevoluteJointDef engineDef;
    // Anchors and reference angle come from the bodies' present transforms, so place both first.
    // Bodies at 0.5 and 0.7 rad get a reference of 0.2, and the limits count from that pose as 0.
    engineDef.Initialize(&first, &second, definition.anchor);
    engineDef.enableLimit = definition.enableLimit;
    engineDef.lowerAngle = definition.lowerAngle;
    engineDef.upperAngle = definition.upperAngle;
    return static_cast<b2RevoluteJoint*>(worldOutsideStep(world, "createRevoluteJoint").CreateJoint(&engineDef));
}

b2DistanceJoint* createDistanceJoint(b2World* world, b2Body& first, b2Body& second, const b2Vec2& firstAnchor,
                                     const b2Vec2& secondAnchor)
{
    b2DistanceJointDef engineDef;
    engineDef.Initialize(&first, &second, firstAnchor, secondAnchor); // min and max at the rest length
    engineDef.stiffness = 0.0f;                                        // no spring: rigid
    engineDef.damping = 0.0f;
    return static_cast<b2DistanceJoint*>(worldOutsideStep(world, "createDistanceJoint").CreateJoint(&engineDef));
}

b2PrismaticJoint* createJoint(b2World* world, const b2PrismaticJointDef& definition)
{
    // The definition's type field decides which joint the engine makes, so the downcast matches.
    return static_cast<b2PrismaticJoint*>(worldOutsideStep(world, "createJoint").CreateJoint(&definition));
}

b2MouseJoint* createJoint(b2World* world, const b2MouseJointDef& definition)
{
    return static_cast<b2MouseJoint*>(worldOutsideStep(world, "createJoint").CreateJoint(&definition));
}

bool fixturesOverlap(const b2Fixture& first, const b2Fixture& second)
{
    const b2Body& firstBody = *first.GetBody();
    const b2Body& secondBody = *second.GetBody();
    // Index 0 is the whole of a circle or polygon. The test counts the shapes' radii, including a
    // polygon's thin skin.
    return b2TestOverlap(first.GetShape(), 0, second.GetShape(), 0, firstBody.GetTransform(),
                         secondBody.GetTransform());
}

void destroyBody(b2World* world, b2Body*& body)
{
    if (body != nullptr) {
        worldOutsideStep(world, "destroyBody").DestroyBody(body);
        // The reference reaches the caller's own pointer, so a repeated call finds null and does
        // nothing. Other copies of the pointer are not cleared.
        body = nullptr;
    }
}

b2Body* createGroundBody(b2World* world) { return createBody(world, {}); }

b2MouseJointDef mouseJointDef(b2Body* ground, b2Body* body, const b2Vec2& target, float maxForce)
{
    b2MouseJointDef definition;
    definition.bodyA = ground;
    definition.bodyB = body;
    definition.target = target;
    definition.maxForce = maxForce;
    // The ground has no mass, so the spring is tuned to the body's mass at this moment: 2 kg gives
    // a stiffness of about 1974 and a damping of about 88. Fixtures that add mass belong on the
    // body before this call.
    b2LinearStiffness(definition.stiffness, definition.damping, 5.0f, 0.7f, ground, body);
    return definition;
}

} // namespace quakemor::platform
