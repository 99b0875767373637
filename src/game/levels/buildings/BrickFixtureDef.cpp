#include "levels/buildings/BrickFixtureDef.h"

#include <box2d/b2_body.h>

namespace quakemor {

b2Fixture* BrickFixtureDef::createMassless(b2Body& body) const
{
    b2FixtureDef definition = def();
    definition.density = 0.0f;
    b2Fixture* fixture = body.CreateFixture(&definition);
    fixture->SetDensity(density);
    return fixture;
}

} // namespace quakemor
