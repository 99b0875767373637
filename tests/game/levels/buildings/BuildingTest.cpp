/*
 * Plays small cities drawn as text through whole frames and checks how buildings are made, broken
 * and collapsed. Flagging a brick only marks it; the next frame takes it off and turns whatever
 * lost its support into a loose tile or block held by the tiles or blocks manager. A building too
 * low on bricks flags its own bricks in one frame and loses them in the following one, so the
 * number of frames run before a check matters. Score, bricks left and body positions are the
 * evidence.
 */
#include <gtest/gtest.h>

#include <box2d/b2_body.h>

#include "CityFixture.h"
#include "game/entities/particles/BigExplosions.h"
#include "levels/Camera.h"
#include "levels/buildings/BlocksManager.h"
#include "levels/buildings/Building.h"
#include "levels/buildings/BuildingsManager.h"
#include "levels/buildings/Tile.h"
#include "levels/buildings/TilesManager.h"

namespace quakemor {
namespace {

class BuildingTest : public CityFixture {
protected:
    // Slot 0 is filled only once a frame or preUpdate has made the building; before that at()
    // throws.
    Building& building() const { return *level->buildingsManager->buildings.at(0); }

    void flag(double x, double y)
    {
        Brick* brick = brickAt(x, y);
        // A failed ASSERT leaves only this helper, so the calling test runs on with nothing
        // flagged.
        ASSERT_NE(brick, nullptr) << x << ", " << y;
        level->fetchAndFlagTheBrickForDestruction(brick->fixture);
    }
};

TEST_F(BuildingTest, TakingOutTheOneBrickThatHoldsATowerDropsTheUpperPartAsOneBlock)
{
    // Cells are 16 px and the bottom row is centred at y 280, so the neck in column 2 lies at x =
    // 320 + 2 * 16 + 8 = 360. Six rows of six plus the neck make 37 bricks.
    buildCity(1, R"(
building 0 x=320
  BBBBBB
  BBBBBB
  BBBBBB
  BBBBBB
  BBBBBB
  BBBBBB
  ..B...
end
)");
    frames(1);
    ASSERT_EQ(level->buildingsManager->buildings.size(), 1u);
    EXPECT_EQ(liveBricks(building().bricks), 37);
    EXPECT_EQ(building().body->GetType(), b2_staticBody);

    flag(360, 280); // the neck
    frames(1);
    EXPECT_EQ(liveBricks(building().bricks), 0);
    EXPECT_EQ(Utils::PlayerPointsToReach, 10) << "only the neck was destroyed";
    EXPECT_TRUE(level->tilesManager->tiles.empty());
    ASSERT_EQ(liveBlocks(), 1);
    const Block& piece = *level->blocksManager->blocks.back();
    EXPECT_EQ(liveBricks(piece.bricks), 36);
    EXPECT_EQ(piece.body->GetType(), b2_dynamicBody);
    // Rebuilt at rest; the frame's one physics step has since run.
    EXPECT_NEAR(piece.body->GetLinearVelocity().x, 0.0f, 1e-6f);
    // One step of 1/30 s under a gravity of 7.5 gives 0.25 m/s from rest; any speed carried over
    // from the building would show up here.
    EXPECT_NEAR(piece.body->GetLinearVelocity().y, 7.5f / 30.0f, 1e-6f);
    // Rebuilt where it stood: the lowest row still 16 px above the ground.
    double lowest = 0;
    for (const auto& brick : piece.bricks) lowest = std::max(lowest, brick->getYPos());
    EXPECT_NEAR(lowest, 264, 1.0);

    frames(12); // falls onto the street, before its first self-explosion
    lowest = 0;
    for (const auto& brick : piece.bricks) {
        ASSERT_NE(brick, nullptr);
        lowest = std::max(lowest, brick->getYPos());
        EXPECT_TRUE(brick->prop->isFist) << "a loose block strikes like the fist";
    }
    // Having dropped the 16 px the neck left open, the lowest row is centred where the neck was.
    EXPECT_NEAR(lowest, 280, 3.0);
}

TEST_F(BuildingTest, AKnockedOutBrickWithEnergyLeftFallsAsALooseTile)
{
    // The t brick hangs in column 6 of the top row, centred at (424, 200), held only by its left
    // neighbour. The 36 others stay above the collapse limit, so losing it does not bring the
    // building down.
    buildCity(1, R"(
building 0 x=320
  BBBBBBt
  BBBBBB.
  BBBBBB.
  BBBBBB.
  BBBBBB.
  BBBBBB.
end
)");
    frames(1);
    Brick* strong = brickAt(424, 200);
    ASSERT_NE(strong, nullptr);
    EXPECT_DOUBLE_EQ(strong->prop->energy, 4) << "from its name";
    flag(424, 200);
    frames(1);

    EXPECT_EQ(liveBricks(building().bricks), 36);
    EXPECT_EQ(Utils::PlayerPointsToReach, 0) << "a brick that lives on scores nothing";
    EXPECT_EQ(liveBlocks(), 0);
    ASSERT_EQ(level->tilesManager->tiles.size(), 1u);
    const Tile& tile = *level->tilesManager->tiles.front();
    ASSERT_NE(tile.brick(), nullptr);
    EXPECT_DOUBLE_EQ(tile.brick()->prop->energy, 2);
    EXPECT_EQ(tile.brick()->sprite->currentFrame(), 1);
    EXPECT_FALSE(tile.brick()->prop->isFist) << "a tile cut from a building is no fist";
    EXPECT_EQ(tile.body->GetType(), b2_dynamicBody);
    EXPECT_NEAR(tile.brick()->getXPos(), 424, 1.0);
    EXPECT_NEAR(tile.brick()->getYPos(), 200, 1.0);

    frames(15); // nothing below it: it falls
    EXPECT_GT(tile.brick()->getYPos(), 215);
}

TEST_F(BuildingTest, ABuildingCollapsesAtThirtyBricksUpToLevelSevenAndTwentyFromLevelEight)
{
    struct Case {
        int level;
        int bricks;
        bool collapses;
    };
    // Each limit is tried from both sides: one brick above it stands, exactly on it falls.
    const Case cases[] = {{7, 31, false}, {7, 30, true}, {8, 21, false}, {8, 20, true}};
    for (const Case& c : cases) {
        std::string rows;
        // Rows are put in front, so the full tens end up at the bottom and the remainder on top:
        // 31 bricks become a single brick standing on three rows of ten.
        for (int left = c.bricks; left > 0; left -= 10) {
            rows = "  " + std::string(static_cast<std::size_t>(std::min(left, 10)), 'B') + "\n" + rows;
        }
        buildCity(c.level, "building 0 x=320\n" + rows + "end\n");
        frames(2); // made and flagged in the first frame, taken off in the second
        EXPECT_EQ(liveBricks(building().bricks), c.collapses ? 0 : c.bricks) << c.level << " " << c.bricks;
        EXPECT_EQ(Utils::PlayerPointsToReach, c.collapses ? 10 * c.bricks : 0) << c.level << " " << c.bricks;
        Utils::PlayerPointsToReach = 0;
    }
}

TEST_F(BuildingTest, ACollapseThrowsThreeBigExplosionsWithin64PxOfTheBricksMean)
{
    // The lowest and the highest draws: the corners of the square about the mean of the
    // bricks' centres, the ends of the delays (at once, 3 to 5 and 6 to 11 updates later). The
    // particles run once in the frame of the collapse, so a delayed one has one update less.
    const struct {
        double draw;
        // Offset from the mean is -64 + draw * 128, the same on both axes.
        double at;
        double waits[3];
    } rows[] = {{0.0, -64.0, {0, 3 - 1, 6 - 1}}, {0.999, -64.0 + 0.999 * 128.0, {0, 5 - 1, 11 - 1}}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.draw);
        buildCity(7, "building 0 x=320\n  BBBBBBBBBB\n  BBBBBBBBBB\n  BBBBBBBBBB\nend\n");
        // Read before the collapse, so the burst's particles can be found from this slot on.
        const int first = level->particlesManager->lastUsedParticle;
        drawAlways(row.draw);
        frames(1); // made, collapsed at once (too few bricks), its bricks flagged
        platform::Random::Set(nullptr);
        // The mean below needs the bricks still in place: three full rows from x 320 give about
        // (400, 264).
        ASSERT_EQ(liveBricks(building().bricks), 30) << "they leave in the next frame";
        double sumX = 0.0;
        double sumY = 0.0;
        for (const auto& brick : building().bricks) {
            sumX += brick->getXPos();
            sumY += brick->getYPos();
        }
        const double meanX = sumX / 30.0;
        const double meanY = sumY / 30.0;
        expectBurst(*level->particlesManager, first, meanX + row.at, meanY + row.at, row.waits, 1e-3);
    }
}

TEST_F(BuildingTest, MetalLeftStandingAfterACollapseNeverLeaves)
{
    buildCity(1, R"(
building 0 x=320
  BBBBBBBBBB
  BBBBBBBBBB
  MBBBBBBBBM
end
)");
    // Two frames finish the collapse; the third shows that the building, still under its limit,
    // does not take the metal on another pass. The 28 other bricks score 10 each.
    frames(3);
    EXPECT_EQ(liveBricks(building().bricks), 2);
    EXPECT_EQ(Utils::PlayerPointsToReach, 280);
}

TEST(BuildingLossTest, TheIndexOfBricksLostInOneFrame)
{
    // The upper steps are pinned on both sides, as with 36 and 37 or 99 and 100; from 100 on the
    // index stays at 13.
    const std::pair<int, int> rows[] = {{0, 0},  {3, 0},  {4, 1},   {5, 2},   {7, 3},   {9, 4},  {11, 5}, {14, 6},
                                        {18, 7}, {25, 8}, {36, 9},  {37, 10}, {51, 10}, {52, 11}, {71, 11},
                                        {72, 12}, {99, 12}, {100, 13}, {5000, 13}};
    for (const auto& [lost, index] : rows) {
        EXPECT_EQ(Building::LossIndex(lost), index) << lost;
    }
}

TEST_F(BuildingTest, ABuildingIsMadeOnceTheViewComesWithinSixteenPixels)
{
    buildCity(1, R"(
building 0 x=2000
  BBBBBBBBBB
  BBBBBBBBBB
  BBBBBBBBBB
  BBBBBBBBBB
end
)");
    frames(1);
    EXPECT_TRUE(level->buildingsManager->buildings.empty());
    EXPECT_EQ(level->buildingsManager->getClosestBuildingXPos(), BuildingsManager::NO_BUILDING_NEAR);
    EXPECT_TRUE(level->rightPressed);
    // The right edge of the view plus 16 px lands exactly on the building's left edge at 2000, and
    // the comparison is strict. Calling preUpdate directly lets the camera position set here
    // decide alone.
    level->camera->xPos = 2000 - Utils::WIDTH - 16; // exactly on the edge: not yet
    level->buildingsManager->preUpdate();
    EXPECT_TRUE(level->buildingsManager->buildings.empty());
    level->camera->xPos += 1;
    level->buildingsManager->preUpdate();
    ASSERT_EQ(level->buildingsManager->buildings.size(), 1u);
    EXPECT_EQ(liveBricks(building().bricks), 40);
    level->buildingsManager->preUpdate();
    EXPECT_EQ(level->buildingsManager->buildings.size(), 1u) << "made once";
}

TEST_F(BuildingTest, LoosePiecesLyingWhereABuildingIsMadeAreClearedAwayInThatFrame)
{
    buildCity(1, R"(
block 0 x=288 y=160
  BBBB
end
building 0 x=2000
  BBBBBBBBBB
  BBBBBBBBBB
end
)");
    // The second brick knocked out: the first falls as a tile, the other two as a block.
    level->fetchAndFlagTheBrickForDestruction(level->blocksManager->blocks.front()->bricks.at(1)->fixture);
    frames(1);
    ASSERT_EQ(level->tilesManager->tiles.size(), 1u);
    Tile& tile = *level->tilesManager->tiles.front();
    // The cut-off pair is a new block at the back of the list. Both references dangle once the
    // coming frame clears the pieces, so the later checks look at the slots instead.
    Block& block = *level->blocksManager->blocks.back();
    // Both come to lie inside the building's future box.
    tile.body->SetTransform(b2Vec2(2040.0f / 30, 272.0f / 30), 0.0f);
    // At 30 px per metre both pieces land in the future box, which spans x 2000 to 2160 and y 256
    // to 288.
    block.body->SetTransform(b2Vec2(2080.0f / 30, 272.0f / 30), 0.0f);
    level->camera->xPos = 2000 - Utils::WIDTH - 15;
    frames(1);
    ASSERT_EQ(level->buildingsManager->buildings.size(), 1u);
    EXPECT_EQ(level->tilesManager->tiles.front(), nullptr) << "the tile is gone, its slot kept";
    EXPECT_EQ(level->blocksManager->blocks.back(), nullptr);
    // Twenty bricks are under level 1's limit, so the building is already collapsing; the count
    // holds only because flagged bricks leave a frame later.
    EXPECT_EQ(liveBricks(building().bricks), 20) << "the building itself is whole";
}

} // namespace
} // namespace quakemor
