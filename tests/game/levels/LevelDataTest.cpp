#include <gtest/gtest.h>

#include <numbers>

#include <box2d/box2d.h>

#include "Utils.h"
#include "levels/LevelData.h"
#include "levels/buildings/Building.h"
#include "platform/physics/FixtureBox.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {
namespace {

class LevelDataTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Utils::Reset();
        Utils::m_world = &world;
        // A level of 30 columns and 20 rows whose ground starts at row 18.
        data.START_X = 0;
        data.END_X = 480;
        data.END_Y = 320;
        data.T_WIDTH = 30;
        data.T_HEIGHT = 20;
        data.T_GROUND_Y = 18;
    }
    void TearDown() override { Utils::Reset(); }

    // A building brick of the given size centred at (x, y) px on a static body.
    Brick& brickAt(Building& building, double x, double y, int size)
    {
        b2BodyDef definition;
        b2Body* body = world.CreateBody(&definition);
        b2PolygonShape shape;
        shape.SetAsBox(platform::toMetres(size / 2.0), platform::toMetres(size / 2.0),
                       platform::toMetres(platform::Point{x, y}), 0.0f);
        auto brick = std::make_unique<Brick>();
        brick->fixture = body->CreateFixture(&shape, 1.0f);
        brick->SIZE = size;
        building.bricks.push_back(std::move(brick));
        return *building.bricks.back();
    }

    b2World world{b2Vec2(0.0f, 7.5f)};
    LevelData data{nullptr};
};

TEST_F(LevelDataTest, StaticBoxesOfTheCollisionRecordsOnly)
{
    ScriptManager::Records records;
    records.push_back(std::make_unique<GenericScript>(ScriptManager::GROUND_BOX_TYPE, 240, 336, 240, 48));
    records.push_back(std::make_unique<GenericScript>(ScriptManager::PUNCH_MACHINE_TYPE, 400, 148));
    records.push_back(std::make_unique<GenericScript>(ScriptManager::COLLISION_BOX_TYPE, 100, 100, 32, 8,
                                                      std::numbers::pi / 2));
    data.init(records);

    ASSERT_EQ(data.boundaries.size(), 2u);
    ASSERT_EQ(data.groundFixtures.size(), 1u);
    b2Body* ground = data.boundaries[0];
    EXPECT_EQ(ground->GetType(), b2_staticBody);
    b2Fixture& groundFixture = *ground->GetFixtureList();
    EXPECT_EQ(&groundFixture, data.groundFixtures[0]);
    ASSERT_NE(Properties::Of(groundFixture), nullptr);
    EXPECT_TRUE(Properties::Of(groundFixture)->isGround);
    EXPECT_NE(ground->GetUserData().pointer, 0u);
    EXPECT_FLOAT_EQ(groundFixture.GetFriction(), 1.0f);
    EXPECT_FLOAT_EQ(groundFixture.GetRestitution(), 0.2f);
    EXPECT_EQ(groundFixture.GetFilterData().categoryBits, 4);

    b2Fixture& wall = *data.boundaries[1]->GetFixtureList();
    EXPECT_EQ(Properties::Of(wall), nullptr);
    const platform::Rect box = platform::fixtureBox(wall);
    // Box2D adds its polygon skin, 0.3 px on every side.
    EXPECT_NEAR(box.width, 16, 0.7);
    EXPECT_NEAR(box.height, 64, 0.7);
    EXPECT_NEAR(box.x + box.width / 2, 100, 1e-3);

    data.destroyLevelData();
    EXPECT_EQ(world.GetBodyCount(), 0);
}

TEST_F(LevelDataTest, GridHoldsGroundAndTheBuildingsBricks)
{
    data.init({});
    EXPECT_EQ(data.tiles.size(), 20u);
    EXPECT_EQ(data.tiles[0].size(), 30u);
    EXPECT_EQ(data.tileAt(17, 5), LevelData::EMPTY_CELL);
    EXPECT_EQ(data.tileAt(18, 5), LevelData::GROUND_CELL);
    EXPECT_EQ(data.tileAt(19, 29), LevelData::GROUND_CELL);

    std::vector<std::unique_ptr<Building>> buildings;
    buildings.push_back(nullptr); // an empty slot is skipped
    buildings.push_back(std::make_unique<Building>());
    Building& b = *buildings.back();
    brickAt(b, 40, 200, 16);
    brickAt(b, 64, 192, 32);
    brickAt(b, 127.9999999, 160, 32); // a hair below the cell line still marks the cells right of 128
    brickAt(b, 200, 296, 16);         // standing in a ground row
    brickAt(b, 0, 100, 32);           // its left cells would be column -1: skipped
    brickAt(b, 600, 100, 16);         // right of the grid: skipped
    b.bricks.push_back(nullptr);
    b.bricks.push_back(std::make_unique<Brick>()); // taken off its body: no fixture
    data.fillTiles(buildings);

    struct Cell {
        int row, column, value;
    };
    const std::vector<Cell> cells = {
        {12, 2, 2}, {12, 4, 2}, {12, 3, 2}, {11, 3, 2}, {11, 4, 2}, {12, 5, 0}, {10, 4, 0},
        {10, 8, 2}, {10, 7, 2}, {9, 7, 2},  {9, 8, 2},  {10, 9, 0}, {18, 12, 2}, {18, 13, 1},
        {6, 0, 2},  {5, 0, 2},
    };
    for (const Cell& c : cells) {
        EXPECT_EQ(data.tileAt(c.row, c.column), c.value) << c.row << "," << c.column;
    }

    // With the buildings gone the grid holds ground only again.
    data.fillTiles({});
    EXPECT_EQ(data.tileAt(12, 2), LevelData::EMPTY_CELL);
    EXPECT_EQ(data.tileAt(18, 12), LevelData::GROUND_CELL);
}

TEST_F(LevelDataTest, BoundsBeyondTheGridLimitsNeverGrowTheGrid)
{
    data.T_WIDTH = 1000000;
    data.T_HEIGHT = -5;
    data.init({});
    EXPECT_TRUE(data.tiles.empty());
    EXPECT_EQ(data.tileAt(0, 0), LevelData::EMPTY_CELL);
}

} // namespace
} // namespace quakemor
