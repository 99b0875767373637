#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "levels/Camera.h"
#include "levels/collisions/CollisionsManager.h"
#include "levels/collisions/SeagullCollision.h"
#include "PropsFixture.h"

namespace quakemor {
namespace {

TEST(SeagullCollisionRulesTest, AGullTakesOffCloserWhenItSitsLowInTheView)
{
    struct Row {
        double y, cameraY, heroX;
        bool takesOff;
    };
    // The gull at x 1000.
    const std::vector<Row> rows = {
        {272, 64, 752, false},   // exactly 248 px ahead
        {272, 64, 752.5, true},
        {304, 64, 752.5, true},  // exactly 240 px below the view's top: still the 248-px test
        {305, 64, 752.5, false}, // lower: the monster must come within 160 px
        {305, 64, 840, false},
        {305, 64, 840.5, true},
        {272, 64, 1500, true},   // one the monster has passed takes off too
    };
    for (const Row& row : rows) {
        EXPECT_EQ(SeagullCollision::TakesOff(1000, row.y, row.heroX, row.cameraY), row.takesOff)
            << row.y << " " << row.heroX;
    }
}

class SeagullCollisionTest : public PropsFixture {};

TEST_F(SeagullCollisionTest, AFlyingGullScaresTheRestingGullsNearItIntoAFlock)
{
    build(3, withProps({element("SeagullCollisionSprite", 1000, 272), element("SeagullCollisionSprite", 1020, 272),
                        element("SeagullCollisionSprite", 1200, 272)}));
    auto* first = prop<SeagullCollision>(1);
    auto* second = prop<SeagullCollision>(2);
    auto* far = prop<SeagullCollision>(3);
    place(760); // only the first lies within 248 px
    propFrames(1);
    ASSERT_TRUE(first->FLYING);
    EXPECT_TRUE(first->facingRight);
    EXPECT_FALSE(second->FLYING);
    EXPECT_EQ(first->xPos, 1000); // its first flying step comes with its next update
    EXPECT_GE(first->xVel, 1.0);
    EXPECT_LT(first->xVel, 2.0);
    EXPECT_LE(first->yVel, -2.0);
    EXPECT_GT(first->yVel, -3.0);

    int scaredAfter = -1;
    for (int update = 1; update <= 12 && scaredAfter < 0; ++update) {
        propFrames(1);
        if (second->FLYING) {
            scaredAfter = update;
            // Scared by a gull earlier in the list, it has already made its first flying step.
            EXPECT_NE(second->xPos, 1020);
            const double distance = std::hypot(first->xPos - 1020, first->yPos - 272);
            EXPECT_LE(distance, first->radius);
        }
    }
    EXPECT_GT(scaredAfter, 1);
    EXPECT_FALSE(far->FLYING);

    // Climbing and speeding up with each wing beat, within its caps; gone once well above the view.
    for (int update = 0; update < 200 && level->collisionsManager->collisions[1]; ++update) {
        propFrames(1);
        if (!level->collisionsManager->collisions[1]) break;
        EXPECT_LE(first->xVel, SeagullCollision::MAX_X_VEL);
        EXPECT_GE(first->yVel, SeagullCollision::MAX_CLIMB);
        EXPECT_LE(first->radius, SeagullCollision::MAX_RADIUS);
        EXPECT_GE(first->yPos - 64.0, SeagullCollision::GONE_ABOVE - 5.0);
    }
    EXPECT_EQ(level->collisionsManager->collisions[1], nullptr);
    EXPECT_NE(level->collisionsManager->collisions[3], nullptr);
}

TEST_F(SeagullCollisionTest, ARestingGullGetsItsFirstChanceToTurnOnItsThirtiethUpdate)
{
    build(3, withProps({element("SeagullCollisionSprite", 1000, 272)}));
    auto* gull = prop<SeagullCollision>(1);
    place(100);
    script({0.5, 0.99});
    propFrames(29);
    EXPECT_FALSE(gull->facingRight);
    propFrames(1);
    EXPECT_TRUE(gull->facingRight); // 100 x 0.99 > 50
    EXPECT_DOUBLE_EQ(gull->counter1, 40.0);
    EXPECT_FALSE(gull->FLYING);

    // Its art faces left, so it is mirrored while it faces right.
    level->collisionsManager->updateScreenPosition(*level->camera);
    EXPECT_EQ(gull->collisionSprite->clip("gfxHandle")->scaleX, -1.0);
}

TEST_F(SeagullCollisionTest, PauseHoldsTheRunningLoopOfEitherPose)
{
    build(3, withProps({element("SeagullCollisionSprite", 1000, 272)}));
    auto* gull = prop<SeagullCollision>(1);
    place(100);
    const auto resting = gull->collisionSprite->clip("gfxHandle");
    propFrames(3);
    level->collisionsManager->stopAllSprites();
    const int held = resting->clip("gfxHandle")->currentFrame();
    propFrames(5);
    EXPECT_EQ(resting->clip("gfxHandle")->currentFrame(), held);
    level->collisionsManager->playAllSprites();

    gull->fly();
    EXPECT_EQ(resting->currentFrame(), 2);
    const auto flap = resting->clip("gfxHandle");
    level->collisionsManager->stopAllSprites();
    propFrames(4);
    EXPECT_EQ(flap->currentFrame(), 1);
}

} // namespace
} // namespace quakemor
