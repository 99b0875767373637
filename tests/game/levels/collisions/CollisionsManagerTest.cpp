/*
 * Checks how the layout's prop records become Collision objects, how their clips are placed in the
 * view, and when a bystander flees and leaves. The plain layout brings its own punch machine, so
 * slot 0 is that machine and added props start at slot 1. The flight tests move the monster with
 * place() and then run propFrames(), which advances the clips before it updates the props; the
 * expected frame numbers depend on that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/Camera.h"
#include "levels/collisions/CollisionsManager.h"
#include "levels/collisions/Guy1Collision.h"
#include "levels/collisions/Guy5Collision.h"
#include "levels/collisions/PunchMachineCollision.h"
#include "levels/collisions/SeagullCollision.h"
#include "PropsFixture.h"

namespace quakemor {
namespace {

class CollisionsManagerTest : public PropsFixture {};

TEST_F(CollisionsManagerTest, MakesOnePropPerPropRecordInLayoutOrderAndTheLastMachineSetsTheWalkLimit)
{
    build(3, withProps({
                           element("CollisionBox", 600, 200, "", 32, 32),
                           element("Guy1CollisionSprite", 500, 272),
                           element("Guy2CollisionSprite", 520, 272),
                           element("Guy3CollisionSprite", 540, 272),
                           element("Guy4CollisionSprite", 560, 272),
                           element("Guy5CollisionSprite", 580, 272),
                           element("SeagullCollisionSprite", 700, 272),
                           element("PunchMachineCollisionSprite", 2300, 148),
                       },
                       2000));
    // Eight props are the plain layout's machine at x 2000 plus the seven added below the box.
    CollisionsManager& manager = *level->collisionsManager;
    ASSERT_EQ(manager.collisions.size(), 8u); // the ground and the box are not props
    // With two machines the two rules differ: the walk limit comes from the one at 2300, the
    // punches go to the one in slot 0.
    EXPECT_EQ(manager.PUNCH_X, 2300);
    EXPECT_EQ(manager.punchMachine(), manager.collisions[0].get()); // the first machine gets the punches
    for (int guy = 1; guy <= 5; ++guy) {
        const auto& prop = manager.collisions[static_cast<std::size_t>(guy)];
        ASSERT_NE(dynamic_cast<GuyCollision*>(prop.get()), nullptr) << guy;
        EXPECT_EQ(prop->collisionSprite->className(), "Guy" + std::to_string(guy) + "CollisionSprite");
        EXPECT_EQ(prop->collisionSprite->parent(), Utils::world.get());
    }
    EXPECT_NE(prop<Guy1Collision>(1), nullptr);
    EXPECT_NE(prop<Guy5Collision>(5), nullptr);
    EXPECT_NE(prop<SeagullCollision>(6), nullptr);
    EXPECT_NE(prop<PunchMachineCollision>(7), nullptr);
    EXPECT_EQ(prop<SeagullCollision>(6)->xPos, 700);
    EXPECT_EQ(prop<SeagullCollision>(6)->yPos, 272);
}

TEST_F(CollisionsManagerTest, PropsAreDrawnAtTheirRoundedPositionInTheView)
{
    build(3, withProps({element("Guy1CollisionSprite", 500.5, 272.4)}));
    level->camera->xPos = 100;
    level->camera->yPos = 64;
    level->collisionsManager->updateScreenPosition(*level->camera);
    const auto& clip = prop<GuyCollision>(1)->collisionSprite;
    // 500.5 - 100 = 400.5 is shown at 401, and 272.4 - 64 = 208.4 at 208.
    EXPECT_EQ(clip->x, 401);
    EXPECT_EQ(clip->y, 208);
}

TEST(GuyCollisionRulesTest, ABystanderFleesOnceTheMonsterIsLessThan280PxBehindIt)
{
    struct Row {
        double guyX, heroX;
        bool flees;
    };
    const std::vector<Row> rows = {
        {1000, 720, false},    // exactly 280 px ahead
        {1000, 720.01, true},
        {1000, 100, false},
        {1000, 1000, true},
        {1000, 3000, true},    // a bystander the monster has passed flees too
    };
    for (const Row& row : rows) {
        EXPECT_EQ(GuyCollision::IsScaredBy(row.guyX, row.heroX), row.flees) << row.heroX;
    }
}

class GuyCollisionTest : public PropsFixture {};

TEST_F(GuyCollisionTest, AFleeingBystanderRunsItsFlightAndLeavesWhenItShowsFrame30)
{
    build(3, withProps({element("Guy4CollisionSprite", 1000, 272)}));
    auto* guy = prop<GuyCollision>(1);
    // This copy of the shared pointer keeps the clip alive after the prop is destroyed, so its
    // parent can still be checked at the end. The raw guy pointer must not be used once the slot
    // is emptied.
    const auto clip = guy->collisionSprite;
    // 300 px ahead of the monster, so still outside the 280 px limit.
    place(700);
    propFrames(5);
    EXPECT_FALSE(guy->ESCAPING);
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_TRUE(clip->clip("gfxHandle")->isPlaying()); // the idle loop

    // Now 279 px ahead, which is enough to scare it.
    place(721);
    propFrames(1);
    ASSERT_TRUE(guy->ESCAPING);
    EXPECT_EQ(clip->currentFrame(), 2);
    EXPECT_FALSE(clip->isPlaying());
    const auto flight = clip->clip("gfxHandle");
    // The flight starts in the props pass, after this frame's clips have advanced, so it still
    // shows its first frame.
    EXPECT_EQ(flight->currentFrame(), 1);

    // Paused for a while, the flight stands still.
    level->collisionsManager->stopAllSprites();
    propFrames(10);
    EXPECT_EQ(flight->currentFrame(), 1);
    level->collisionsManager->playAllSprites();

    // 28 advances take the flight from frame 1 to frame 29. The next one shows frame 30, and the
    // props pass of that same frame removes the bystander.
    propFrames(28);
    EXPECT_EQ(flight->currentFrame(), 29);
    EXPECT_NE(level->collisionsManager->collisions[1], nullptr);
    propFrames(1);
    EXPECT_EQ(level->collisionsManager->collisions[1], nullptr); // slot emptied, never reused
    // The vector keeps its length, so the indices of other props stay valid after a removal.
    EXPECT_EQ(level->collisionsManager->collisions.size(), 2u);
    EXPECT_EQ(clip->parent(), nullptr);
}

} // namespace
} // namespace quakemor
