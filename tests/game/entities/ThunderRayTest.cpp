/*
 * Checks that ThunderRay::Cast runs along a segment and back again, reporting a fixture at each
 * point where it is entered, using small worlds of still shapes. The two helpers build those
 * shapes, and each cast's reports are compared with hand-computed entry points.
 */
#include <gtest/gtest.h>

#include <map>

#include <box2d/box2d.h>

#include "entities/ThunderRay.h"

namespace quakemor {
namespace {

b2Fixture* addBox(b2World& world, b2Vec2 centre, float half, std::uint16_t category, std::uint16_t mask)
{
    // A default body definition is static, so the shapes stay where they are put.
    b2BodyDef definition;
    definition.position = centre;
    b2PolygonShape shape;
    shape.SetAsBox(half, half);
    b2FixtureDef fixture;
    fixture.shape = &shape;
    fixture.filter.categoryBits = category;
    fixture.filter.maskBits = mask;
    return world.CreateBody(&definition)->CreateFixture(&fixture);
}

b2Fixture* addCircle(b2World& world, b2Vec2 centre, float radius)
{
    b2BodyDef definition;
    definition.position = centre;
    b2CircleShape shape;
    shape.m_radius = radius;
    return world.CreateBody(&definition)->CreateFixture(&shape, 0.0f);
}

TEST(ThunderRayTest, BothCastsReportEveryFixtureTheyEnterWhateverItsFilter)
{
    b2World world(b2Vec2(0.0f, 7.5f));
    b2Fixture* crossed = addBox(world, {5, 0}, 0.5f, 0, 0); // touches nothing, still struck
    b2Fixture* atStart = addCircle(world, {0, 0}, 1.0f);    // holds the start: only the way back enters it
    b2Fixture* atEnd = addBox(world, {10, 0}, 0.5f, 1, 0xFFFF);
    // It spans y from 2.5 to 3.5, clear of the cast along y = 0.
    b2Fixture* aside = addBox(world, {5, 3}, 0.5f, 1, 0xFFFF);

    const std::vector<ThunderRay::Report> reports = ThunderRay::Cast(world, {0, 0}, {10, 0});
    std::map<b2Fixture*, std::vector<float>> entries;
    for (const ThunderRay::Report& r : reports) {
        // Reports are kept in the order they arrive, so the entry going out comes before the one
        // coming back.
        entries[r.fixture].push_back(r.point.x);
        EXPECT_NEAR(r.point.y, 0.0f, 1e-5f);
    }
    // Indexing a fixture that was not reported creates an empty list, so the size is asserted
    // before any element is read.
    ASSERT_EQ(entries[crossed].size(), 2u);
    EXPECT_NEAR(entries[crossed][0], 4.5f, 1e-4f) << "entered going out";
    EXPECT_NEAR(entries[crossed][1], 5.5f, 1e-4f) << "entered coming back";
    ASSERT_EQ(entries[atStart].size(), 1u);
    EXPECT_NEAR(entries[atStart][0], 1.0f, 1e-4f);
    ASSERT_EQ(entries[atEnd].size(), 1u);
    EXPECT_NEAR(entries[atEnd][0], 9.5f, 1e-4f);
    EXPECT_EQ(entries.count(aside), 0u);
    EXPECT_EQ(reports.size(), 4u);
}

TEST(ThunderRayTest, ASegmentOfNoLengthStrikesNothing)
{
    b2World world(b2Vec2(0.0f, 7.5f));
    addCircle(world, {0, 0}, 1.0f);
    // The point lies inside the circle, 0.5 from its centre, yet being inside is not entering, so
    // the result is empty.
    EXPECT_TRUE(ThunderRay::Cast(world, {0.5f, 0}, {0.5f, 0}).empty());
}

} // namespace
} // namespace quakemor
