/*
 * Turns a kept definition into a fixture on a body.
 */
#include "levels/buildings/BrickFixtureDef.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

namespace quakemor {

b2Fixture* BrickFixtureDef::create(b2Body& body) const { return platform::createFixture(body, shape, def()); }

b2Fixture* BrickFixtureDef::createMassless(b2Body& body) const
{
    platform::FixtureDef massless = def();
    // Box2D recomputes mass at creation only for positive density; SetDensity leaves it alone.
    massless.density = 0.0f;
    b2Fixture* fixture = platform::createFixture(body, shape, massless);
    fixture->SetDensity(density);
    return fixture;
}

} // namespace quakemor
