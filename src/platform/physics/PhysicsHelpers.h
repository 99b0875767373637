#pragma once

#include <box2d/b2_body.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_world.h>

namespace quakemor::platform {

// The world's one static body, for mouse joints and pins.
b2Body* createGroundBody(b2World& world);

// A mouse joint with the older engine's feel: 5 Hz, damping ratio 0.7.
b2MouseJointDef mouseJointDef(b2Body* ground, b2Body* body, const b2Vec2& target, float maxForce);

} // namespace quakemor::platform
