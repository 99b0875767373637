/*
 * Runs the Box2D world that LevelPhysics creates and checks what its ContactListener passes on to
 * a ContactSink. In the main test a spy takes the listener's place in the world, stores the
 * impulses of each PostSolve and forwards the call, so the engine's raw report can be set beside
 * the sink's hit with the same index. The other tests cover the impulse helper alone and the
 * world's gravity and release. The world lives in the global Utils::m_world, so the tests that use
 * it reset Utils before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <box2d/box2d.h>

#include "Utils.h"
#include "levels/ContactListener.h"
#include "levels/ContactSink.h"
#include "levels/LevelPhysics.h"
#include "levels/buildings/Properties.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {
namespace {

// Keeps the fist's brick hits and drops the other calls, so hits grows only by contacts the fist
// rule accepted.
struct FistHits final : ContactSink {
    struct Hit {
        double impulse;
        int x;
        int y;
    };
    std::vector<Hit> hits;

    void inflictBrickDamages(double) override {}
    void heroHitBrick(const b2Vec2&, double impulse, int x, int y) override { hits.push_back({impulse, x, y}); }
    void flagBrick(b2Fixture*) override {}
    void weaponHitBrick(b2Fixture*, double, int, int) override {}
    void hitEnemy(b2Fixture*) override {}
    void hurtBoss() override {}
    void weaponHitEnemy(b2Fixture*, b2Fixture*, double) override {}
    void hitPunch(double) override {}
};

// Sits between the world and the level's listener and keeps what the engine reported.
struct Spy final : b2ContactListener {
    explicit Spy(ContactListener& listener) : inner(listener) {}
    // Only PostSolve is passed on; the other callbacks stop at Box2D's empty defaults.
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override
    {
        // Just the first count entries of normalImpulses belong to this contact, so the copy stops
        // there.
        std::vector<double> points(impulse->normalImpulses, impulse->normalImpulses + impulse->count);
        reported.push_back(points);
        inner.PostSolve(contact, impulse);
    }
    ContactListener& inner;
    std::vector<std::vector<double>> reported;
};

// Positions and sizes come in pixels and are converted here. SetAsBox expects half extents, hence
// the half sizes.
b2Body* box(b2BodyType type, double x, double y, double halfWidth, double halfHeight, Properties& record)
{
    b2BodyDef body;
    body.type = type;
    body.position = platform::toMetres(platform::Point{x, y});
    b2Body* made = Utils::m_world->CreateBody(&body);
    b2PolygonShape shape;
    shape.SetAsBox(platform::toMetres(halfWidth), platform::toMetres(halfHeight));
    b2Fixture* fixture = made->CreateFixture(&shape, 5.0f);
    Properties::Attach(*fixture, &record);
    return made;
}

TEST(ContactListenerTest, PostSolveHandsTheRulesTheLargestNormalImpulseOfTheManifold)
{
    Utils::Reset();
    FistHits sink;
    LevelPhysics physics(nullptr, sink);
    Spy spy(*physics.cListener);
    Utils::m_world->SetContactListener(&spy);

    Properties brickRecord;
    brickRecord.isStone = true;
    Properties fistRecord;
    fistRecord.isFist = true;
    // The brick spans x 92 to 108 with its top at y 192, and the fist's box spans 88 to 120 with
    // its bottom at 192, so they touch from the start. The box's centre at 104 lies 12 px from one
    // support and 4 px from the other, which loads them about 1 to 3.
    box(b2_staticBody, 100, 200, 8, 8, brickRecord);
    // A box resting off the middle of the brick: its two contact points carry unequal loads.
    box(b2_dynamicBody, 104, 176, 16, 16, fistRecord);

    for (int step = 0; step < 60; ++step) {
        physics.update();
    }

    ASSERT_FALSE(sink.hits.empty());
    // One hit per report, so index i means the same contact in both lists.
    ASSERT_EQ(sink.hits.size(), spy.reported.size());
    bool sawUnequalPoints = false;
    for (std::size_t i = 0; i < sink.hits.size(); ++i) {
        const std::vector<double>& points = spy.reported[i];
        const double largest = points.empty() ? 0.0 : *std::max_element(points.begin(), points.end());
        EXPECT_DOUBLE_EQ(sink.hits[i].impulse, largest) << "report " << i;
        // The position handed on is the brick's centre in pixels, not the fist's.
        EXPECT_EQ(sink.hits[i].x, 100);
        EXPECT_EQ(sink.hits[i].y, 200);
        if (points.size() == 2 && points[0] != points[1]) {
            sawUnequalPoints = true;
            // Not simply the first point's impulse.
            EXPECT_EQ(sink.hits[i].impulse, std::max(points[0], points[1]));
        }
    }
    EXPECT_TRUE(sawUnequalPoints) << "the fixture should make manifolds of two unequal points";
    Utils::Reset();
}

TEST(ContactListenerTest, LargestNormalImpulseOfNoPointIsZero)
{
    b2ContactImpulse impulse{};
    impulse.normalImpulses[0] = 3.0f;
    impulse.normalImpulses[1] = 7.0f;
    // The count decides, not the array: with 0 the stored 3 and 7 are ignored, and with 1 the
    // larger 7 is.
    EXPECT_EQ(ContactListener::LargestNormalImpulse(impulse, 0), 0.0);
    EXPECT_EQ(ContactListener::LargestNormalImpulse(impulse, 1), 3.0);
    EXPECT_EQ(ContactListener::LargestNormalImpulse(impulse, 2), 7.0);
}

TEST(LevelPhysicsTest, WorldFallsAtTheGamesGravityAndIsReleased)
{
    Utils::Reset();
    FistHits sink;
    {
        LevelPhysics physics(nullptr, sink);
        ASSERT_NE(Utils::m_world, nullptr);
        EXPECT_FLOAT_EQ(Utils::m_world->GetGravity().y, 7.5f);
        EXPECT_NE(physics.groundBody, nullptr);
        b2BodyDef definition;
        definition.type = b2_dynamicBody;
        b2Body* body = Utils::m_world->CreateBody(&definition);
        b2CircleShape shape;
        shape.m_radius = 0.5f;
        body->CreateFixture(&shape, 1.0f);
        physics.update();
        // One step of 1/30 s at 7.5 m/s2: 0.25 m/s, that is 0.25 px per frame more each frame.
        EXPECT_NEAR(platform::toPixels(body->GetLinearVelocity().y) / 30.0, 0.25, 1e-6);
        // Released by hand before the block ends, so the destructor of physics then runs with the
        // world already gone.
        physics.destroyLevelPhysics();
        EXPECT_EQ(Utils::m_world, nullptr);
        EXPECT_EQ(physics.cListener, nullptr);
    }
    Utils::Reset();
}

} // namespace
} // namespace quakemor
