#include <gtest/gtest.h>

#include <box2d/b2_body.h>

#include "LevelFixture.h"
#include "levels/ImpulseGenerator.h"
#include "levels/buildings/BlocksManager.h"
#include "levels/buildings/BricksCreator.h"
#include "levels/buildings/Chunk.h"
#include "levels/buildings/ChunksCreator.h"
#include "levels/buildings/TilesManager.h"

namespace quakemor {
namespace {

class ImpulseGeneratorTest : public LevelFixture {
protected:
    // A one-brick piece whose centre of mass is at (x, y) px, queued as a Tile or a Block.
    void piece(double x, double y, bool isTile)
    {
        const BrickSymbol* symbol = BricksCreator::FindSymbol("BrickSmallSquare1");
        auto chunk = std::make_unique<Chunk>();
        chunk->isTile = isTile;
        chunk->oldParentBodyPosition.Set(static_cast<float>(x / 30), static_cast<float>(y / 30));
        BrickCopyData copy;
        copy.fixtureDef = BricksCreator::FixtureDefFor(*symbol, 16, {0, 0}, {0, 0});
        copy.sprite = BricksCreator::SpriteFor(symbol);
        copy.prop = BricksCreator::NewPropertiesFor(symbol);
        chunk->bricksData.push_back(std::move(copy));
        level->chunksCreator->pushNewChunk(std::move(chunk));
    }

    b2Vec2 tileVelocity(std::size_t i) const { return level->tilesManager->tiles.at(i)->body->GetLinearVelocity(); }
    b2Vec2 blockVelocity(std::size_t i) const
    {
        return level->blocksManager->blocks.at(i)->body->GetLinearVelocity();
    }
};

TEST_F(ImpulseGeneratorTest, ATileIsReachedFourTimesFartherThanABlock)
{
    build(1, plainLayout());
    // The origin is (600, 90) px = (20, 3) m; reach 60 px for Blocks and 240 px for Tiles.
    piece(750, 90, true);  // 150 px: pushed
    piece(840, 90, true);  // exactly 240 px: not pushed
    piece(600, 240, false); // 150 px: not pushed
    piece(600, 60, false);  // 30 px above: pushed upward
    piece(660, 90, false);  // exactly 60 px: not pushed
    level->chunksCreator->update();
    ASSERT_EQ(level->tilesManager->tiles.size(), 2u);
    ASSERT_EQ(level->blocksManager->blocks.size(), 3u);

    level->impulseGenerator->pushNewImpulse(600, 90, 60, 60, 0.8);
    level->impulseGenerator->update();

    // One 16 px brick of density 1 weighs (16 / 30)^2 kg; the push is 0.8 kg m/s away from the origin.
    const float speed = 0.8f / ((16.0f / 30.0f) * (16.0f / 30.0f));
    EXPECT_NEAR(tileVelocity(0).x, speed, 1e-3f);
    EXPECT_NEAR(tileVelocity(0).y, 0.0f, 1e-3f);
    EXPECT_EQ(tileVelocity(1).Length(), 0.0f);
    EXPECT_EQ(blockVelocity(0).Length(), 0.0f);
    EXPECT_NEAR(blockVelocity(1).y, -speed, 1e-3f);
    EXPECT_EQ(blockVelocity(2).Length(), 0.0f);
    EXPECT_EQ(level->blocksManager->blocks.at(1)->body->GetAngularVelocity(), 0.0f) << "no spin at the centre of mass";

    level->impulseGenerator->update(); // applied once only
    EXPECT_NEAR(tileVelocity(0).x, speed, 1e-3f);
    EXPECT_EQ(level->impulseGenerator->impulses.at(0), nullptr);
}

TEST_F(ImpulseGeneratorTest, AWeakPunchReachesOnlyTheNearestPieces)
{
    build(1, plainLayout());
    piece(620, 90, true);  // 20 px: within 24
    piece(630, 90, true);  // 30 px: beyond
    piece(604, 90, false); // 4 px: within 6
    piece(610, 90, false); // 10 px: beyond
    level->chunksCreator->update();
    level->impulseGenerator->pushNewImpulse(600, 90, 6, 6, 0.5);
    level->impulseGenerator->update();
    EXPECT_GT(tileVelocity(0).x, 0.0f);
    EXPECT_EQ(tileVelocity(1).Length(), 0.0f);
    EXPECT_GT(blockVelocity(0).x, 0.0f);
    EXPECT_EQ(blockVelocity(1).Length(), 0.0f);
}

} // namespace
} // namespace quakemor
