/*
 * Passes solved Box2D contacts to ContactRules, which decides what they mean and reports to the
 * sink. PostSolve does the cheap checks first: both fixtures need a Properties record and MayApply
 * must accept the pair before the manifold and brick centres are worked out. After
 * destroyContactListener the sink is null and contacts are ignored.
 */
#include "levels/ContactListener.h"

#include <algorithm>

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "levels/ContactRules.h"
#include "levels/buildings/Properties.h"
#include "platform/core/Numbers.h"
#include "platform/physics/FixtureBox.h"

namespace quakemor {

namespace {

// Only a brick gets its centre, rounded so that 12.5 becomes 13; for other fixtures it stays 0, 0
// and must not be read as a position.
ContactRules::Side sideOf(b2Fixture* fixture)
{
    ContactRules::Side side;
    side.fixture = fixture;
    side.prop = Properties::Of(*fixture);
    if (side.prop != nullptr && side.prop->isBrick()) {
        const platform::Point centre = platform::fixtureCentre(*fixture);
        side.centreX = static_cast<int>(platform::roundHalfUp(centre.x));
        side.centreY = static_cast<int>(platform::roundHalfUp(centre.y));
    }
    return side;
}

} // namespace

double ContactListener::LargestNormalImpulse(const b2ContactImpulse& impulse, int count)
{
    double largest = 0.0;
    // The cap matches the size of the normalImpulses array, so a larger count cannot read past its
    // end.
    for (int i = 0; i < std::min(count, static_cast<int>(b2_maxManifoldPoints)); ++i) {
        largest = std::max(largest, static_cast<double>(impulse.normalImpulses[i]));
    }
    return largest;
}

void ContactListener::PostSolve(b2Contact* contact, const b2ContactImpulse* impulse)
{
    if (sink == nullptr) {
        return;
    }
    b2Fixture* fixtureA = contact->GetFixtureA();
    b2Fixture* fixtureB = contact->GetFixtureB();
    const Properties* propA = Properties::Of(*fixtureA);
    const Properties* propB = Properties::Of(*fixtureB);
    if (propA == nullptr || propB == nullptr || !ContactRules::MayApply(*propA, *propB)) {
        return;
    }
    b2WorldManifold manifold;
    contact->GetWorldManifold(&manifold);
    const double largest = LargestNormalImpulse(*impulse, impulse->count);
    // The sides keep Box2D's order, A then B, since the manifold's normal points from A to B.
    ContactRules::Apply(sideOf(fixtureA), sideOf(fixtureB), largest, manifold.normal, *sink);
}

} // namespace quakemor
