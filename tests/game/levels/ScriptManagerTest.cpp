/*
 * Checks how placed layout symbols become level bounds, a start point and typed record lists. A
 * test hands its elements to read(), which stores them in the fixture's layout and builds a reader
 * on it; the reader does its work while being constructed, so results can be inspected at once.
 * They show in the reader's lists and start position, in the shared LevelData, and in the layout,
 * where consumed markers turn invisible.
 */
#include <gtest/gtest.h>

#include <numbers>
#include <string>
#include <vector>

#include "levels/LevelData.h"
#include "levels/ScriptManager.h"
#include "platform/core/Trace.h"

namespace quakemor {
namespace {

LayoutElement element(std::string symbol, double x, double y, std::string name = "", double width = 0,
                      double height = 0, double rotation = 0)
{
    LayoutElement e;
    e.symbol = std::move(symbol);
    e.name = std::move(name);
    e.x = x;
    e.y = y;
    e.width = width;
    e.height = height;
    e.rotation = rotation;
    return e;
}

class ScriptManagerTest : public ::testing::Test {
protected:
    // The sink captures this and appends to traces, so TearDown has to take it out before the
    // fixture and its vector are destroyed.
    void SetUp() override { platform::SetTraceSink([this](std::string_view line) { traces.emplace_back(line); }); }
    void TearDown() override { platform::SetTraceSink(nullptr); }

    // Replaces layout and reader together. The returned reference is good until the next read(),
    // which destroys the old reader, so a test that reads twice has to take the new reference.
    ScriptManager& read(std::vector<LayoutElement> elements)
    {
        layout.elements = std::move(elements);
        reader = std::make_unique<ScriptManager>(layout, data, nullptr);
        return *reader;
    }

    LevelLayout layout;
    LevelData data{nullptr};
    std::unique_ptr<ScriptManager> reader;
    std::vector<std::string> traces;
};

// The start is the camera marker plus 8 px, rounded: 99.5 + 8 = 107.5 gives 108. The end is its
// marker plus 16 px, and END_Y drops its fraction: 255.5 + 16 = 271.5 becomes 271. Tile counts
// divide by 16 and round: 472 / 16 = 29.5 gives 30 columns, 200 / 16 = 12.5 gives ground row 13.
TEST_F(ScriptManagerTest, StartPointAndBounds)
{
    struct Case {
        const char* what;
        std::vector<LayoutElement> elements;
        int startX, startY;
        double endX;
        int endY, groundY, columns, rows, groundRow;
    };
    const std::vector<Case> cases = {
        {"cells of 16 px",
         {element("LevelStartScript", 0, 0), element("LevelEndScript", 464, 304), element("GroundScript", 0, 200),
          element("CameraScript", 100, 200)},
         108, 208, 480, 320, 200, 30, 20, 13},
        {"halves round upward",
         {element("LevelStartScript", 0, 0), element("LevelEndScript", 456, 255.5), element("GroundScript", 0, 199),
          element("CameraScript", 99.5, 199.5)},
         108, 208, 472, 271, 199, 30, 17, 12},
        {"width 464 gives 29 columns", {element("LevelStartScript", 0, 0), element("LevelEndScript", 448, 304)}, 0, 0,
         464, 320, 0, 29, 20, 0},
        {"the later of two camera markers counts",
         {element("CameraScript", 10, 10), element("CameraScript", 300, 200)}, 308, 208, 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // data outlives a case, and cases without an end or ground marker expect 0, so leftovers
        // must go. The tile counts are not reset here: the last case expects 0 columns right after
        // one with 29, which holds only if the reader writes them anew.
        data.START_X = data.START_Y = data.END_X = 0;
        data.END_Y = data.LEVEL_GROUND_Y = 0;
        const ScriptManager& r = read(c.elements);
        EXPECT_EQ(r.initialXPos, c.startX) << c.what;
        EXPECT_EQ(r.initialYPos, c.startY) << c.what;
        EXPECT_EQ(data.END_X, c.endX) << c.what;
        EXPECT_EQ(data.END_Y, c.endY) << c.what;
        EXPECT_EQ(data.LEVEL_GROUND_Y, c.groundY) << c.what;
        EXPECT_EQ(data.T_WIDTH, c.columns) << c.what;
        EXPECT_EQ(data.T_HEIGHT, c.rows) << c.what;
        EXPECT_EQ(data.T_GROUND_Y, c.groundRow) << c.what;
    }
}

TEST_F(ScriptManagerTest, EveryMarkerKindGoesToItsListWithItsType)
{
    struct Case {
        const char* symbol;
        const ScriptManager::Records ScriptManager::*list;
        int type;
    };
    const std::vector<Case> cases = {
        {"HeliEnemyTile", &ScriptManager::levelEnemies, 0},
        {"MissileHeliEnemyTile", &ScriptManager::levelEnemies, 4},
        {"PunchMachineCollisionSprite", &ScriptManager::levelCollisions, 5},
        {"Guy5CollisionSprite", &ScriptManager::levelCollisions, 11},
        {"MagnetItemTile", &ScriptManager::levelItems, 2},
        {"HammerWeaponSprite", &ScriptManager::levelWeapons, 2},
        {"StairsDecorationSprite", &ScriptManager::levelDecorations, 10},
        {"BombDecorationSprite", &ScriptManager::levelDecorations, 26},
    };
    for (const Case& c : cases) {
        std::vector<LayoutElement> elements{element(c.symbol, 40, 50), element(c.symbol, 60, 70)};
        elements[1].visible = false; // read although stored hidden
        const ScriptManager& r = read(elements);
        const ScriptManager::Records& list = r.*(c.list);
        ASSERT_EQ(list.size(), 2u) << c.symbol;
        EXPECT_EQ(list[0]->type, c.type) << c.symbol;
        EXPECT_EQ(list[1]->x, 60) << c.symbol;
        // read() took a copy of elements, so the hiding shows in layout.elements and not in the
        // local vector. Index 0 is tested because index 1 was hidden beforehand.
        EXPECT_FALSE(layout.elements[0].visible) << c.symbol;
    }

    // Bricks, basements and area markers are not the reader's: they stay as they are.
    const ScriptManager& r = read({element("BrickSmallSquare1", 8, 8), element("RoadBasement1Sprite", 0, 0),
                                   element("WaterArea", 0, 0)});
    EXPECT_TRUE(r.levelCollisions.empty());
    for (const LayoutElement& e : layout.elements) EXPECT_TRUE(e.visible) << e.symbol;
}

// Sizes are stored as half extents (64 x 16 becomes 32 x 8) and degrees as radians. The name must
// be exactly "ground" for the ground type: a capital letter or a trailing blank leaves an ordinary
// collision box.
TEST_F(ScriptManagerTest, CollisionBoxes)
{
    const ScriptManager& r = read({element("CollisionBox", 100, 300, "ground", 64, 16, 90),
                                   element("CollisionBox", 0, 0, "Ground", 10, 10),
                                   element("CollisionBox", 0, 0, "ground ", 10, 10)});
    ASSERT_EQ(r.levelCollisions.size(), 3u);
    const GenericScript& ground = *r.levelCollisions[0];
    EXPECT_EQ(ground.type, ScriptManager::GROUND_BOX_TYPE);
    EXPECT_EQ(ground.width, 32);
    EXPECT_EQ(ground.height, 8);
    EXPECT_DOUBLE_EQ(ground.rotation, std::numbers::pi / 2);
    EXPECT_EQ(r.levelCollisions[1]->type, ScriptManager::COLLISION_BOX_TYPE);
    EXPECT_EQ(r.levelCollisions[2]->type, ScriptManager::COLLISION_BOX_TYPE);
}

// The number after the underscore is the group. Fractions are cut (2.9 gives 2), blanks around it
// are ignored, and missing or unreadable text gives group 0.
TEST_F(ScriptManagerTest, GroupNumbers)
{
    struct Case {
        const char* name;
        int group;
    };
    for (const Case& c : std::vector<Case>{{"building_", 0}, {"building_3", 3}, {"building_2.9", 2},
                                           {"building_x", 0}, {"building", 0}, {"building_ 7 ", 7}}) {
        EXPECT_EQ(ScriptManager::getBuildingIndex(c.name), c.group) << c.name;
    }
    EXPECT_EQ(ScriptManager::getBlockIndex("block_12"), 12);
    EXPECT_EQ(ScriptManager::getBlockIndex("block_"), 0);

    // A group outside 0..999 would make its consumer size a list by it: the box is dropped.
    const ScriptManager& r =
        read({element("BuildingBox", 0, 0, "building_1", 16, 16), element("BuildingBox", 0, 0, "building_1000", 16, 16),
              element("BuildingBox", 0, 0, "building_-1", 16, 16), element("BlockBox", 0, 0, "block_1e9", 16, 16),
              element("BlockBox", 32, 0, "block_999", 16, 16)});
    // Of five boxes two survive, 999 being the highest group allowed. block_1e9 has to be read
    // with its exponent: taken as 1 it would be in range and kept.
    ASSERT_EQ(r.levelBuildings.size(), 1u);
    EXPECT_EQ(r.levelBuildings[0]->type, 1);
    ASSERT_EQ(r.levelBlocks.size(), 1u);
    EXPECT_EQ(r.levelBlocks[0]->type, 999);
    EXPECT_EQ(traces.size(), 3u);
}

// A name is split at underscores: the second part is the x shift, the third names the behaviour.
// e_5_missile_x_y shows that further parts are ignored, e_12_nothing that an unknown behaviour
// falls back to 0 while the shift still counts.
TEST_F(ScriptManagerTest, EnemyParameters)
{
    struct Case {
        const char* name;
        double shift;
        int behaviour;
    };
    const std::vector<Case> cases = {
        {"e_-24_tankMove", -24, 8}, {"e_0", 0, 0},          {"e__upDown", 0, 3},     {"e", 0, 0},
        {"", 0, 0},                 {"e_12_nothing", 12, 0}, {"e_5_missile_x_y", 5, 15},
        {"e_abc_upDown", 0, 3},     // a shift that is no number would place the enemy at x 0
    };
    for (const Case& c : cases) {
        const auto data = ScriptManager::getEnemyData(c.name);
        EXPECT_EQ(data->xShift, c.shift) << c.name;
        EXPECT_EQ(data->currentState, c.behaviour) << c.name;
        EXPECT_FALSE(data->facingRight);
        EXPECT_TRUE(data->isOutside);
    }
    const ScriptManager& r = read({element("SmallTankEnemyTile", 300, 272, "e_-24_tankMove")});
    ASSERT_EQ(r.levelEnemies.size(), 1u);
    ASSERT_NE(r.levelEnemies[0]->enemyData, nullptr);
    EXPECT_EQ(r.levelEnemies[0]->enemyData->currentState, 8);
}

} // namespace
} // namespace quakemor
