/*
 * Asks Box2D for a shape's bounds at a given transform and converts them to pixels; the centre and
 * the current-transform box both go through that one calculation.
 */
#include "platform/physics/FixtureBox.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_shape.h>

#include "platform/physics/PhysicsUnits.h"

namespace quakemor::platform {

Rect fixtureBox(const b2Fixture& fixture) { return fixtureBox(fixture, fixture.GetBody()->GetTransform()); }

Rect fixtureBox(const b2Fixture& fixture, const b2Transform& transform)
{
    const b2Shape* shape = fixture.GetShape();
    b2AABB box;
    shape->ComputeAABB(&box, transform, 0);
    // A chain shape has one child per edge, so their boxes are merged. Child 0 seeds the result
    // because a fresh b2AABB holds no usable values.
    for (int child = 1; child < shape->GetChildCount(); ++child) {
        b2AABB more;
        shape->ComputeAABB(&more, transform, child);
        box.Combine(more);
    }
    return {toPixels(box.lowerBound.x), toPixels(box.lowerBound.y), toPixels(box.upperBound.x - box.lowerBound.x),
            toPixels(box.upperBound.y - box.lowerBound.y)};
}

Point fixtureCentre(const b2Fixture& fixture)
{
    const Rect box = fixtureBox(fixture);
    return {box.x + box.width / 2.0, box.y + box.height / 2.0};
}

} // namespace quakemor::platform
