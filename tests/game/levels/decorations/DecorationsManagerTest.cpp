/*
 * Checks how layout markers turn into decorations: which brick a point selects, when and in which
 * order decorations are made, and what each type number produces. The tests write a small city as
 * text, run a frame so that the buildings near the view and their decorations are built, and read
 * the manager's list and counters. A marker counts only where it meets a building's brick, and one
 * lying in two groups is taken twice. The last test calls the factory function directly instead of
 * going through a layout.
 */
#include <gtest/gtest.h>

#include <optional>

#include "DecorationsFixture.h"
#include "levels/buildings/Building.h"
#include "levels/decorations/ALetterDecoration.h"
#include "platform/display/DisplayContainer.h"

namespace quakemor {
namespace {

class DecorationsManagerTest : public DecorationsFixture {
protected:
    Building& house() const { return *level->buildingsManager->buildings.at(0); }

    /// The engine's box of the house brick centred at (x, y), px.
    platform::Rect boxOf(double x, double y) const
    {
        const Brick* brick = brickAt(x, y);
        EXPECT_NE(brick, nullptr) << x << ", " << y;
        return brick != nullptr ? platform::fixtureBox(*brick->fixture) : platform::Rect{};
    }

    // Counts only direct children of the world layer that have the A letter's class, so it suits
    // tests whose markers are A letters.
    int decorationClipsInWorld() const
    {
        int count = 0;
        for (const auto& child : Utils::world->children()) {
            const auto* clip = dynamic_cast<const platform::Clip*>(child.get());
            if (clip != nullptr && clip->className() == "ALetterDecorationSprite") ++count;
        }
        return count;
    }
};

TEST_F(DecorationsManagerTest, TheSearchTakesTheFirstBrickWhoseBoxHoldsThePointLeftAndTopEdgesIn)
{
    buildHouse("");
    // The edges are read from the engine, because its boxes reach slightly past the 16 px bricks:
    // that is why x 336 still falls in the first brick's box although a right edge is excluded.
    const platform::Rect first = boxOf(328, 200);
    const platform::Rect corner = boxOf(408, 280); // the house's last brick, bottom right
    struct Case {
        const char* what;
        platform::Point point;
        std::optional<platform::Point> brick; ///< the centre of the brick found, or none
    };
    const Case cases[] = {
        {"inside", {330, 205}, platform::Point{328, 200}},
        {"on the left and top edges of the box", {first.x, first.y}, platform::Point{328, 200}},
        {"on the shared edge of two bricks: the earlier", {336, 200}, platform::Point{328, 200}},
        {"on the shared edge of two rows: the earlier", {328, 208}, platform::Point{328, 200}},
        {"on the right edge of the last box", {corner.right(), 280}, std::nullopt},
        {"on the bottom edge of the last box", {408, corner.bottom()}, std::nullopt},
        {"just inside the right and bottom edges", {corner.right() - 0.01, corner.bottom() - 0.01},
         platform::Point{408, 280}},
        {"off the house", {300, 200}, std::nullopt},
    };
    for (const Case& c : cases) {
        const Brick* found = LevelDecoration::FindBrick(*level, c.point);
        if (!c.brick) {
            EXPECT_EQ(found, nullptr) << c.what;
            continue;
        }
        EXPECT_EQ(found, brickAt(c.brick->x, c.brick->y)) << c.what;
    }
}

TEST_F(DecorationsManagerTest, ARecordOnNoBuildingBrickMakesNothing)
{
    // The house's box has an empty corner at the top left, where a loose block lies.
    const std::string houseWithACorner = R"(
building 0 x=320
  ..BBBB
  ..BBBB
  BBBBBB
  BBBBBB
  BBBBBB
  BBBBBB
end
block 0 x=320 y=192
  B
end
)";
    struct Case {
        const char* what;
        const char* marker;
        int made;
    };
    const Case cases[] = {
        {"on a building brick", "ALetterDecorationSprite x=360 y=200", 1},
        {"on the brick of the loose block", "ALetterDecorationSprite x=328 y=200", 0},
        {"in the house's box on no brick", "ALetterDecorationSprite x=344 y=216", 0},
        {"outside every building box", "ALetterDecorationSprite x=500 y=200", 0},
    };
    for (const Case& c : cases) {
        // The house with the corner is used when nothing should be made. Its missing bricks cover
        // x 320 to 352 and y 192 to 224, so (344, 216) lies within the building's box but on no
        // brick, and the block fills only the cell at (328, 200).
        buildHouse(std::string(c.marker) + "\n", c.made > 0 ? HOUSE : houseWithACorner);
        EXPECT_EQ(decorations().levelDecorations.size(), static_cast<std::size_t>(c.made)) << c.what;
        // The list, the running total and the clips on the layer must agree: a rejected record may
        // leave no clip behind.
        EXPECT_EQ(decorations().decorationsMade, c.made) << c.what;
        EXPECT_EQ(decorationClipsInWorld(), c.made) << c.what;
    }
}

TEST_F(DecorationsManagerTest, DecorationsAreMadeWithTheirBuildingInLayoutOrderAndWeldedAtOnce)
{
    // The A marker comes first in the layout but belongs to the far house, so it is made last; the
    // two markers of the near house keep their own order, E before C.
    buildCity(1, HOUSE + House(1, 1200, false) + R"(
ALetterDecorationSprite x=1240 y=200
ELetterDecorationSprite x=392 y=248
CLetterDecorationSprite x=360 y=200
)");
    EXPECT_TRUE(decorations().levelDecorations.empty()) << "nothing before the house is built";
    frames(1);
    ASSERT_EQ(decorations().levelDecorations.size(), 2u) << "the far building is not built yet";
    EXPECT_EQ(decoration(0).levelDecorationSprite->className(), "ELetterDecorationSprite");
    EXPECT_EQ(decoration(1).levelDecorationSprite->className(), "CLetterDecorationSprite");
    for (const auto& made : decorations().levelDecorations) {
        ASSERT_NE(made->brick, nullptr);
        EXPECT_EQ(made->brick->prop->decoration, made.get());
        EXPECT_NE(made->joint, nullptr);
    }

    level->camera->xPos = 900; // the far building comes in reach
    frames(1);
    ASSERT_EQ(decorations().levelDecorations.size(), 3u);
    EXPECT_EQ(decoration(2).levelDecorationSprite->className(), "ALetterDecorationSprite");
    EXPECT_EQ(decorations().decorationsMade, 3);
}

// The point is matched against both groups, and both find the brick of the house, so the second
// decoration overwrites the brick's link to the first. Each decoration still holds its own weld
// and its own pointer to the brick.
TEST_F(DecorationsManagerTest, ARecordInTwoGroupsMakesTwoDecorationsAndOnlyTheLaterIsKnockedOff)
{
    // Group 1 is one empty row over the house's bottom row, so the point lies in both groups.
    buildHouse(R"(
building 1 x=320
  ......
end
ALetterDecorationSprite x=328 y=280
)");
    ASSERT_EQ(decorations().levelDecorations.size(), 2u);
    LevelDecoration& earlier = decoration(0);
    LevelDecoration& later = decoration(1);
    Brick* brick = brickAt(328, 280);
    ASSERT_NE(brick, nullptr);
    EXPECT_EQ(earlier.brick, brick);
    EXPECT_EQ(later.brick, brick);
    EXPECT_EQ(brick->prop->decoration, &later) << "the brick names the later one";

    // The hit reaches a decoration through the brick's single link, so only the later one is
    // released; the earlier one's brick pointer has to be cleared when the brick itself goes.
    level->fetchAndFlagTheBrickForDestruction(brick->fixture);
    frames(1); // the hit knocks the later one off; the brick then leaves the house
    EXPECT_EQ(brickAt(328, 280), nullptr);
    EXPECT_EQ(later.joint, nullptr);
    EXPECT_EQ(decorations().decorationsReleased, 1);
    EXPECT_NE(earlier.joint, nullptr) << "the earlier one stays welded to the house";
    EXPECT_EQ(earlier.brick, nullptr) << "and no longer names the brick that is gone";
    frames(2); // draws it without reaching the brick
}

TEST_F(DecorationsManagerTest, TheKindOfEachTypeStandsWhereItsRowSays)
{
    buildHouse("");
    const platform::Point point{344, 248};
    struct Case {
        int type;
        const char* clip;
        platform::Rect box; ///< the fixture's box about the point, px, within the engine's 0.3 px skin
        bool applyShift;
    };
    // The boxes are relative to the marker, not to the body. The antenna's body stands 36 px above
    // its marker, so its box from -64 to -8 runs from -28 to 28 about the body.
    const Case cases[] = {
        {10, "StairsDecorationSprite", {-32, -18, 64, 4}, true},
        {11, "ALetterDecorationSprite", {-11, -11, 22, 22}, false},
        {12, "RLetterDecorationSprite", {-11, -11, 22, 22}, false},
        {13, "CLetterDecorationSprite", {-16, -16, 32, 32}, false},
        {14, "DLetterDecorationSprite", {-11, -11, 22, 22}, false},
        {15, "ELetterDecorationSprite", {-11, -11, 22, 22}, false},
        {16, "Tutorial1Decoration1Sprite", {-16, -20, 32, 40}, true},
        {17, "Tutorial1Decoration2Sprite", {-16, -20, 32, 40}, true},
        {18, "GruntPistolEnemySprite", {-8, -8, 16, 16}, false},
        {19, "Channel7DecorationSprite", {-11, -11, 22, 22}, false},
        {20, "AntennaDecorationSprite", {-1, -64, 2, 56}, false},
        {21, "BuildingSiteDecorationSprite", {-24, -16, 48, 32}, false},
        {22, "TurretEnemySprite", {-8, -8, 16, 16}, false},
        {23, "PlinkertDecorationSprite", {-35, -8, 70, 16}, false},
        {24, "GumbrosiaDecorationSprite", {-35, -8, 70, 16}, false},
        {25, "Stairs2DecorationSprite", {-6, -24, 12, 48}, false},
        {26, "BombDecorationSprite", {-8, -8, 16, 16}, false},
    };
    const Brick* under = brickAt(344, 248);
    for (const Case& c : cases) {
        // Create hands ownership to the caller and not to the manager's list, so the loop has to
        // destroy each decoration itself before making the next on the same brick.
        std::unique_ptr<LevelDecoration> made = DecorationsManager::Create(*level, c.type, point.x, point.y);
        ASSERT_NE(made, nullptr) << c.type;
        EXPECT_EQ(made->levelDecorationSprite->className(), c.clip);
        EXPECT_EQ(made->APPLY_SHIFT, c.applyShift) << c.clip;
        EXPECT_EQ(made->brick, under) << c.clip << ": the brick under the marker's point";
        const platform::Rect box = platform::fixtureBox(*made->fixture);
        // Box2D widens a polygon's box by its polygon radius on every side but not a circle's;
        // type 13 is expected without that margin. With it, a 22 px box measures 22.6.
        const double skin = c.type == 13 ? 0.0 : 0.3;
        EXPECT_NEAR(box.x - point.x, c.box.x - skin, 0.01) << c.clip;
        EXPECT_NEAR(box.y - point.y, c.box.y - skin, 0.01) << c.clip;
        EXPECT_NEAR(box.width, c.box.width + 2 * skin, 0.01) << c.clip;
        EXPECT_NEAR(box.height, c.box.height + 2 * skin, 0.01) << c.clip;
        made->destroyLevelDecoration();
    }
    // The types run from 10 to 26; the numbers on either side give null.
    EXPECT_EQ(DecorationsManager::Create(*level, 9, point.x, point.y), nullptr);
    EXPECT_EQ(DecorationsManager::Create(*level, 27, point.x, point.y), nullptr);
}

} // namespace
} // namespace quakemor
