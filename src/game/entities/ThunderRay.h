#pragma once

#include <vector>

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

class b2Fixture;
class b2World;

namespace quakemor {

// The thunder power's ray: one cast from the start to the end and one back, each reporting
// every fixture the segment enters, whatever its collision filter, with the entry point. A
// fixture that holds a cast's own start is not entered by that cast. Reports keep the
// engine's order.
class ThunderRay final : public b2RayCastCallback {
public:
    struct Report {
        b2Fixture* fixture;
        b2Vec2 point; ///< metres
    };

    static std::vector<Report> Cast(b2World& world, const b2Vec2& start, const b2Vec2& end);

    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override;

private:
    std::vector<Report> reports_;
};

} // namespace quakemor
