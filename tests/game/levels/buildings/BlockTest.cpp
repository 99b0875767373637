/*
 * Checks loose blocks of bricks: how a hit splits one, when a block sets off its own explosions,
 * and when it is removed for lying too far out. The tests draw a small city, step it with frames()
 * and look at the managers' lists, where a removed block leaves a null slot and new pieces are
 * appended.
 */
#include <gtest/gtest.h>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "CityFixture.h"
#include "levels/buildings/Block.h"
#include "levels/buildings/BlocksManager.h"
#include "levels/buildings/TilesManager.h"
#include "levels/destructions/ExplosionsManager.h"

namespace quakemor {
namespace {

class BlockTest : public CityFixture {};

TEST_F(BlockTest, ARowOfFourWithTheSecondHitSplitsIntoATileAndABlock)
{
    buildCity(1, R"(
block 0 x=288 y=160
  BBBB
end
)");
    ASSERT_EQ(level->blocksManager->blocks.size(), 1u);
    const Block& row = *level->blocksManager->blocks.front();
    // Copied by value because the next frame clears the block's slot, after which row may no
    // longer be used. The four bricks span 288 to 352 px, hence the centre 320; 30 px make one
    // metre.
    const b2Vec2 origin = row.body->GetPosition();
    EXPECT_NEAR(origin.x * 30, 320, 1e-3);
    EXPECT_NEAR(origin.y * 30, 168, 1e-3);
    Brick* second = row.bricks.at(1).get();
    EXPECT_NEAR(second->getXPos(), 312, 1e-3);
    level->fetchAndFlagTheBrickForDestruction(second->fixture);

    frames(1);
    EXPECT_EQ(level->blocksManager->blocks.front(), nullptr) << "the old Block is gone in the same update";
    ASSERT_EQ(level->blocksManager->blocks.size(), 2u);
    const Block& rest = *level->blocksManager->blocks.back();
    ASSERT_EQ(level->tilesManager->tiles.size(), 1u);
    const Tile& first = *level->tilesManager->tiles.front();
    EXPECT_EQ(Utils::PlayerPointsToReach, 10);

    // The pieces are the runs left and right of the destroyed brick: the single brick becomes a
    // tile, the two others a block.
    ASSERT_EQ(liveBricks(rest.bricks), 2);
    EXPECT_NEAR(rest.bricks[0]->getXPos(), 328, 1.0);
    EXPECT_NEAR(rest.bricks[1]->getXPos(), 344, 1.0);
    ASSERT_NE(first.brick(), nullptr);
    EXPECT_NEAR(first.brick()->getXPos(), 296, 1.0);
    for (const b2Body* body : {rest.body, first.body}) {
        // Rebuilt at rest at the old origin, then one physics step of gravity.
        EXPECT_NEAR(body->GetPosition().x, origin.x, 1e-5);
        EXPECT_NEAR(body->GetPosition().y, origin.y + 0.25f / 30.0f, 1e-5);
        EXPECT_NEAR(body->GetLinearVelocity().x, 0.0f, 1e-6f);
    }
    EXPECT_TRUE(first.brick()->prop->isFist) << "a tile cut from a block keeps striking like a fist";
    EXPECT_EQ(first.brick()->fixture->GetFilterData().categoryBits, 1) << "but is back in the default category";

    frames(1);
    EXPECT_EQ(rest.bricks[0]->fixture->GetFilterData().categoryBits, 0xFFFF);
}

// The bricks nearest the gap are centred at 324 and 568, each 122 px from the midpoint 446. A
// blast of radius 80 there reaches neither, which is why all four bricks are still alive at the
// end.
TEST_F(BlockTest, ABlockBlowsItselfUpAtItsFifteenthAndTwentiethUpdate)
{
    // Two boxes of one group: the origin lies between them, beyond the blasts' reach.
    buildCity(1, R"(
block 0 x=300 y=160
  BB
end
block 0 x=560 y=160
  BB
end
)");
    ASSERT_EQ(level->blocksManager->blocks.size(), 1u);
    const Block& block = *level->blocksManager->blocks.front();
    frames(14);
    EXPECT_TRUE(level->explosionsManager->explosions.empty());
    frames(1);
    ASSERT_EQ(level->explosionsManager->explosions.size(), 1u);
    const Explosion& first = *level->explosionsManager->explosions.front();
    EXPECT_EQ(first.smallRadius, 80);
    EXPECT_NEAR(first.origin.x, block.body->GetPosition().x * 30, 2.0) << "at the origin, not at the bricks";
    frames(4);
    EXPECT_EQ(level->explosionsManager->explosions.size(), 1u);
    frames(1);
    EXPECT_EQ(level->explosionsManager->explosions.size(), 2u);
    frames(10);
    EXPECT_EQ(level->explosionsManager->explosions.size(), 2u);
    EXPECT_EQ(liveBricks(block.bricks), 4);
}

TEST_F(BlockTest, APlacedBlockOutsideTheKeptAreaGoesAtItsFirstUpdate)
{
    buildCity(1, R"(
block 0 x=288 y=160
  BB
end
block 1 x=700 y=160
  BB
end
)");
    ASSERT_EQ(level->blocksManager->blocks.size(), 2u);
    frames(1);
    EXPECT_NE(level->blocksManager->blocks[0], nullptr);
    // The slot is emptied, not erased, so the other block keeps its index.
    EXPECT_EQ(level->blocksManager->blocks[1], nullptr);
    EXPECT_EQ(Utils::PlayerPointsToReach, 0) << "removed, not destroyed";
}

} // namespace
} // namespace quakemor
