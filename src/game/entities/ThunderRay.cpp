#include "entities/ThunderRay.h"

#include <box2d/b2_world.h>

namespace quakemor {

std::vector<ThunderRay::Report> ThunderRay::Cast(b2World& world, const b2Vec2& start, const b2Vec2& end)
{
    ThunderRay ray;
    // The engine cannot cast a segment of no length.
    if ((end - start).LengthSquared() > 0.0f) {
        world.RayCast(&ray, start, end);
        world.RayCast(&ray, end, start);
    }
    return std::move(ray.reports_);
}

float ThunderRay::ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2&, float)
{
    reports_.push_back({fixture, point});
    return 1.0f; // go on to the end: no report shortens the cast
}

} // namespace quakemor
