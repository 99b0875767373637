#pragma once

#include <box2d/b2_polygon_shape.h>

#include "platform/physics/PhysicsHelpers.h"

class b2Body;
class b2Fixture;

namespace quakemor {

// A brick's fixture definition that owns its shape, so it can be kept (a chunk holds one
// until the piece is rebuilt) and copied without dangling. Friction and the collision filter
// keep the engine's defaults.
struct BrickFixtureDef {
    b2PolygonShape shape; ///< metres, in the frame of the body that will carry it, angle 0
    float density = 1.0f;
    float restitution = 0.2f;

    /// The fixture's material and filter.
    [[nodiscard]] platform::FixtureDef def() const { return {.density = density, .restitution = restitution}; }

    /// Creates the fixture; the engine resets the body's mass.
    b2Fixture* create(b2Body& body) const;
    /// Creates the fixture without touching the body's mass; the caller sets the mass once
    /// after all of a body's fixtures exist (Box2D would recompute it on every fixture).
    b2Fixture* createMassless(b2Body& body) const;
};

} // namespace quakemor
