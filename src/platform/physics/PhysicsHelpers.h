#pragma once

#include <cstdint>
#include <string_view>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_distance_joint.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_prismatic_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "platform/display/Geometry.h"

namespace quakemor::platform {

// The small builders every owner of bodies uses. Each definition carries its defaults, the
// engine's own; a b2Vec2 is in metres, a Point or a length in pixels. Every builder that makes
// or destroys a body or a joint takes the world as a pointer and checks it (worldOutsideStep).

/// How a body is made.
struct BodyDef {
    b2BodyType type = b2_staticBody; ///< static, kinematic or dynamic
    b2Vec2 position{0.0f, 0.0f};     ///< the body's origin in the world, metres
    float angle = 0.0f;              ///< radians
    bool fixedRotation = false;      ///< whether the body never turns
};

/// What a fixture is made of and which fixtures it meets.
struct FixtureDef {
    float density = 0.0f;                ///< kg per square metre; 0 adds no mass
    float friction = 0.2f;               ///< Coulomb coefficient, usually 0 to 1
    float restitution = 0.0f;            ///< bounce, 0 (none) to 1
    std::uint16_t categoryBits = 0x0001; ///< the collision layers the fixture is on
    std::uint16_t maskBits = 0xFFFF;     ///< the layers it collides with
};

/// How far a revolute joint turns, and about which point.
struct RevoluteJointDef {
    b2Vec2 anchor{0.0f, 0.0f}; ///< the world point both bodies turn about, metres
    bool enableLimit = false;  ///< whether the angle limits hold
    float lowerAngle = 0.0f;   ///< radians, the second body's turn against the first's
    float upperAngle = 0.0f;   ///< radians
};

/// The world a builder works in, checked: it must exist and must not be inside its step (a
/// contact callback). Box2D asserts the second only in its own debug builds, and otherwise
/// quietly makes nothing or destroys nothing, which surfaces frames later as a null body or a
/// body whose record is gone. So the check holds in every build, release included: a breach
/// writes the builder's name and the broken rule to stderr and aborts.
b2World& worldOutsideStep(b2World* world, std::string_view builder);

/// A body in the world.
[[nodiscard]] b2Body* createBody(b2World* world, const BodyDef& definition);
/// A fixture of the shape on the body (the engine copies the shape).
b2Fixture* createFixture(b2Body& body, const b2Shape& shape, const FixtureDef& definition);
/// A circle of the radius about centre in the body's frame, px.
[[nodiscard]] b2CircleShape circleShape(double radius, Point centre = {});
/// A box of the half width and half height about centre in the body's frame, px, turned by angle radians.
[[nodiscard]] b2PolygonShape boxShape(double halfWidth, double halfHeight, Point centre = {}, double angle = 0.0);
/// A revolute joint between first and second.
[[nodiscard]] b2RevoluteJoint* createRevoluteJoint(b2World* world, b2Body& first, b2Body& second,
                                                   const RevoluteJointDef& definition);

/// A rigid distance joint between the anchors (world points, metres), as long as they lie apart now.
[[nodiscard]] b2DistanceJoint* createDistanceJoint(b2World* world, b2Body& first, b2Body& second,
                                                   const b2Vec2& firstAnchor, const b2Vec2& secondAnchor);
/// The joints made from the engine's own definitions.
[[nodiscard]] b2PrismaticJoint* createJoint(b2World* world, const b2PrismaticJointDef& definition);
[[nodiscard]] b2MouseJoint* createJoint(b2World* world, const b2MouseJointDef& definition);
/// Whether the two fixtures' shapes, each placed by its body's current transform, overlap,
/// whatever their collision filters.
[[nodiscard]] bool fixturesOverlap(const b2Fixture& first, const b2Fixture& second);

/// Destroys the body with its fixtures and joints and clears the handle; an empty handle is
/// left alone and needs no world.
void destroyBody(b2World* world, b2Body*& body);
/// The same for a joint.
template <typename JointType>
void destroyJoint(b2World* world, JointType*& joint)
{
    if (joint != nullptr) {
        worldOutsideStep(world, "destroyJoint").DestroyJoint(joint);
        joint = nullptr;
    }
}

/// The world's one static body, for mouse joints and pins.
[[nodiscard]] b2Body* createGroundBody(b2World* world);

/// A mouse joint with the older engine's feel: 5 Hz, damping ratio 0.7.
[[nodiscard]] b2MouseJointDef mouseJointDef(b2Body* ground, b2Body* body, const b2Vec2& target, float maxForce);

} // namespace quakemor::platform
