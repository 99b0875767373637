#include "platform/physics/PhysicsHelpers.h"

namespace quakemor::platform {

b2Body* createGroundBody(b2World& world)
{
    b2BodyDef definition;
    definition.type = b2_staticBody;
    return world.CreateBody(&definition);
}

b2MouseJointDef mouseJointDef(b2Body* ground, b2Body* body, const b2Vec2& target, float maxForce)
{
    b2MouseJointDef definition;
    definition.bodyA = ground;
    definition.bodyB = body;
    definition.target = target;
    definition.maxForce = maxForce;
    b2LinearStiffness(definition.stiffness, definition.damping, 5.0f, 0.7f, ground, body);
    return definition;
}

} // namespace quakemor::platform
