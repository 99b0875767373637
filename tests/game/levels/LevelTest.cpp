/*
 * Builds whole levels over the fixture's headless stage and checks them from outside: when the
 * monster walks, how the camera follows, what is built and torn down, and when presses count.
 * Tests pair build with frames, which advances the stage's clips and then calls level->update. A
 * press on the stage reaches the hero at once, while the win counter and the walk switch are
 * handled in a frame. Levels share the Utils blackboard, including its physics world, so one has
 * to be gone before the next is built.
 */
#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include "LevelFixture.h"
#include "entities/Hero.h"
#include "entities/enemies/EnemiesManager.h"
#include "levels/Camera.h"
#include "levels/LayoutLoader.h"
#include "levels/LevelData.h"
#include "levels/ScriptManager.h"
#include "levels/backgrounds/BackgroundManager.h"
#include "levels/buildings/Brick.h"
#include "levels/buildings/BuildingsManager.h"
#include "levels/collisions/CollisionsManager.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {
namespace {

TEST(LevelWalkSwitchTest, WalksWhileShortOfThePunchMachineAndOfNearbyBricks)
{
    struct Case {
        double heroX, punchX;
        int closest;
        bool walks;
    };
    // The machine stops the walk 216 px short (2000 - 216 = 1784) and a brick 200 px short (500 -
    // 200 = 300). Standing exactly on either limit already counts as stopped.
    const std::vector<Case> cases = {
        {100, 2000, 999999999, true},  {1783.9, 2000, 999999999, true}, {1784, 2000, 999999999, false},
        {100, 0, 999999999, false},    // no punch machine: the monster never walks
        {299.9, 2000, 500, true},      {300, 2000, 500, false},         {600, 2000, 500, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Level::WalkSwitch(c.heroX, c.punchX, c.closest), c.walks) << c.heroX << " " << c.punchX;
    }
}

class LevelTest : public LevelFixture {};

TEST_F(LevelTest, EachShippedLevelRunsThreeHundredFramesWithTheViewFollowingTheWalk)
{
    for (int number : {1, 2, 3}) {
        // Create is called directly rather than through build, so the test sets the current level
        // itself.
        Utils::CurrentLevel = number;
        std::string error;
        level = Level::Create(number, error);
        ASSERT_NE(level, nullptr) << error;
        EXPECT_EQ(level->levelStage.name, "Map" + std::to_string(number));
        const double startX = level->hero->xPos;
        const double startCamera = level->camera->x();

        // Enough frames for the start delay to run out and for the walk to reach the first
        // building.
        frames(300);

        // The first building holds the walk back 200 px short of its bricks near the monster.
        EXPECT_FALSE(level->rightPressed) << number;
        EXPECT_GT(level->hero->xPos, startX + 100) << number;
        EXPECT_NEAR(level->hero->xPos, level->buildingsManager->getClosestBuildingXPos() - 200, 24) << number;
        EXPECT_GT(level->camera->x(), startCamera + 100) << number;
        // Compared exactly because the view follows the rounded position: a hero at 350.4 puts it
        // at 350 - 16 = 334.
        EXPECT_EQ(level->camera->x(), std::round(level->hero->xPos) - 16) << number;
        // The resting fist rides a little below its target (the elbow knob rests on the
        // ground), so the view sits near, not exactly at, its resting top.
        EXPECT_NEAR(level->camera->y(), 64, 16) << number;
        EXPECT_EQ(level->initialDelay, -1);
        EXPECT_FALSE(level->LEVEL_WON_FLAG || level->GAME_OVER_FLAG);
        EXPECT_EQ(Utils::backWorld->numChildren(), 0);
        level->exitLevel();
        // Destroys the old level before the next pass. Assigning Create's result over it would
        // build the new level first and only then destroy the old one, while both use the same
        // blackboard.
        level.reset();
    }
}

TEST_F(LevelTest, BuildsItsLayersAndTearsThemDown)
{
    build(2, plainLayout());
    ASSERT_NE(Utils::gameMovie, nullptr);
    EXPECT_EQ(Utils::gameMovie->scaleX, 2.0);
    EXPECT_EQ(Utils::gameMovie->parent(), Utils::rootMovie.get());
    // Display children draw in index order, so backWorld, one index lower, lies directly beneath
    // world.
    EXPECT_EQ(Utils::gamePanel->getChildIndex(Utils::backWorld.get()) + 1,
              Utils::gamePanel->getChildIndex(Utils::world.get()));
    // The backdrop lies beneath both.
    EXPECT_EQ(Utils::gamePanel->getChildAt(0), level->backgroundManager->currentBackground->bg);
    EXPECT_EQ(level->collisionsManager->PUNCH_X, 2000);
    EXPECT_NEAR(level->hero->xPos, 112, 1e-4);
    ASSERT_NE(Utils::m_world, nullptr);

    // exitLevel empties the level but leaves the object itself alive, so its own pointers can
    // still be checked after those of the blackboard.
    level->exitLevel();
    EXPECT_EQ(Utils::m_world, nullptr);
    EXPECT_EQ(Utils::gameMovie, nullptr);
    EXPECT_EQ(Utils::world, nullptr);
    EXPECT_EQ(Utils::rootMovie->numChildren(), 0);
    EXPECT_EQ(level->hero, nullptr);
    EXPECT_EQ(level->scriptManager, nullptr);
    level->exitLevel(); // a second exit does nothing
}

TEST_F(LevelTest, HidesTheMarkersItReadAndTheAreaMarkers)
{
    LevelLayout layout = plainLayout();
    layout.elements.push_back(element("WaterArea", 10, 10));
    layout.elements.push_back(element("BrickSmallSquare1", 408, 280));
    build(1, std::move(layout));
    // The equality checks both directions: the brick stays visible, and each start, end, ground,
    // camera, collision, punch machine and area marker is hidden.
    for (const LayoutElement& e : level->levelStage.elements) {
        EXPECT_EQ(e.visible, e.symbol == "BrickSmallSquare1") << e.symbol;
    }
}

TEST_F(LevelTest, StartDelayIgnoresPressesForTenFrames)
{
    build(1, plainLayout());
    struct Step {
        int frame;
        int delay;
    };
    // Frames 10 and 11 end with the delay at 0 and -1.
    const std::vector<Step> steps = {{1, 9}, {2, 8}, {9, 1}, {10, 0}, {11, -1}, {12, -1}};
    int done = 0;
    // Step frames count from the start of the level, so each pass runs only the difference, for
    // example 9 - 2 = 7 frames for the third row.
    for (const Step& s : steps) {
        frames(s.frame - done);
        done = s.frame;
        EXPECT_EQ(level->initialDelay, s.delay) << "after frame " << s.frame;
    }

    // A fresh level restarts the delay. Nine frames leave it at 1, one short of accepting presses.
    build(1, plainLayout());
    frames(9);
    stage->press(600, 200);
    stage->release(600, 200);
    EXPECT_EQ(level->hero->FIST_STATE, 0) << "a press in the first 10 frames does nothing";
    // The tenth frame brings the delay to 0, which is enough for a press to count; it need not
    // reach -1 first.
    frames(1);
    stage->press(600, 200);
    EXPECT_EQ(level->hero->FIST_STATE, 1);
    // Device pixels over the graphics scale, plus the camera's top-left.
    EXPECT_EQ(level->hero->punch_target_y, level->camera->y() + 100);

    // The 20 frames also let the punch started above run out; otherwise FIST_STATE would still
    // read 1 from it, whatever the new press did.
    level->FREEZE_FLAG = true;
    frames(20);
    stage->press(700, 200);
    EXPECT_EQ(level->hero->FIST_STATE, 0) << "frozen: presses are dropped";
}

TEST_F(LevelTest, WinFlagRisesTheFrameAfterTheMachineArmsItAndHoldsTheView)
{
    build(1, plainLayout());
    frames(5);
    // Arms the win by hand: with the counter at 0 the next frame raises both flags and takes the
    // counter to -1.
    level->levelWonCounter = 0;
    frames(1);
    EXPECT_TRUE(level->LEVEL_WON_FLAG);
    EXPECT_TRUE(level->LEVEL_ALREADY_WON);
    EXPECT_EQ(level->levelWonCounter, -1);
    const double heldX = level->camera->x();
    const double heroX = level->hero->xPos;
    // The camera normally tracks the walk, so an unchanged x while the hero moves on shows that
    // the win holds the view.
    frames(30);
    EXPECT_GT(level->hero->xPos, heroX) << "the world keeps running";
    EXPECT_EQ(level->camera->x(), heldX);
}

TEST_F(LevelTest, WithoutPunchMachineTheMonsterNeverWalks)
{
    // A punchX of 0 makes plainLayout leave the machine out, which is the no-machine case of the
    // walk switch.
    build(1, plainLayout(0));
    frames(60);
    EXPECT_FALSE(level->rightPressed);
    EXPECT_NEAR(level->hero->xPos, 112, 1e-4);
}

TEST_F(LevelTest, BrickLookupFlagsOnlyTheBrickOfTheFixture)
{
    build(1, plainLayout());
    // This brick belongs to no building, so the lookup has to reach it from the fixture, through
    // the attached Properties and their owner.
    b2BodyDef definition;
    b2Body* body = Utils::m_world->CreateBody(&definition);
    b2PolygonShape shape;
    shape.SetAsBox(0.25f, 0.25f);
    Brick brick;
    brick.prop = std::make_unique<Properties>();
    brick.prop->isStone = true;
    brick.prop->owner = &brick;
    brick.fixture = body->CreateFixture(&shape, 1.0f);
    Properties::Attach(*brick.fixture, brick.prop.get());

    // None of these three leads to the brick: the ground fixture's Properties mark ground, the
    // hero's body is no brick, and null has to be tolerated.
    level->fetchAndFlagTheBrickForDestruction(level->levelData->groundFixtures.at(0));
    level->fetchAndFlagTheBrickForDestruction(level->hero->bodyBody->GetFixtureList());
    level->fetchAndFlagTheBrickForDestruction(nullptr);
    EXPECT_FALSE(brick.hitAsapFlag);
    level->fetchAndFlagTheBrickForDestruction(brick.fixture);
    EXPECT_TRUE(brick.hitAsapFlag);
    // The fixture refers to Properties owned by the local brick, so the body goes before the brick
    // leaves scope.
    Utils::m_world->DestroyBody(body);
}

TEST_F(LevelTest, DropOddsReadTheMonsterAndSpecialItemsFollowTheLevel)
{
    build(13, plainLayout());
    // Level 13 halves the energy odds: (100 - 40) / 2 = 30.
    level->hero->ENERGY = 40;
    level->setPercentageValues();
    EXPECT_DOUBLE_EQ(level->getPercentageEnergy(), 30);
    EXPECT_DOUBLE_EQ(level->getPercentageBonus(), 0);
    // The item is drawn at random, so the loop checks the range of the index rather than one
    // value.
    for (int i = 0; i < 50; ++i) {
        const int item = level->getSpecialItemIndex();
        EXPECT_TRUE(item >= 0 && item <= 2);
    }
}

TEST_F(LevelTest, LastLevelHoldsTheMonsterAtX240AndBringsTheBossOnce)
{
    build(15, plainLayout());
    frames(120);
    EXPECT_TRUE(level->FREEZED_FIRST_TIME);
    EXPECT_TRUE(level->hero->FREEZE);
    EXPECT_EQ(level->enemiesManager->spawnedByKind["BossEnemy"], 1);
    EXPECT_NEAR(level->hero->xPos, 240, 1e-9);
    // Further frames at the same spot must neither bring a second boss nor let the monster drift.
    frames(60);
    EXPECT_EQ(level->enemiesManager->spawnedByKind["BossEnemy"], 1);
    EXPECT_NEAR(level->hero->xPos, 240, 1e-9);

    // Level 14 runs the same layout for the same time as a control, so the hold and the boss come
    // from the level number.
    build(14, plainLayout());
    frames(120);
    EXPECT_FALSE(level->hero->FREEZE);
    EXPECT_EQ(level->enemiesManager->spawnedByKind["BossEnemy"], 0);
}

TEST_F(LevelTest, PauseAndSkinChangeTouchNoGameState)
{
    build(1, plainLayout());
    frames(20);
    const double x = level->hero->xPos;
    level->stopAllSprites();
    level->playAllSprites();
    // Clears the walk switch without moving the monster. No frame runs before x is compared, so it
    // has to match exactly.
    level->deactive();
    EXPECT_FALSE(level->rightPressed);
    EXPECT_EQ(level->hero->xPos, x);
    level->changeKaiju(3);
    EXPECT_EQ(Utils::SKIN, 3);
    frames(1);
    EXPECT_TRUE(level->rightPressed) << "the next frame recomputes the walk switch";
}

TEST_F(LevelTest, CreateReportsALayoutThatCannotBeRead)
{
    std::string error;
    // A failed Create returns null and leaves the reason in error, so callers have to test the
    // pointer before using the level.
    EXPECT_EQ(Level::Create(16, error), nullptr);
    EXPECT_NE(error.find("there is no level 16"), std::string::npos);
    EXPECT_EQ(Utils::gameMovie, nullptr) << "nothing was built";
}

} // namespace
} // namespace quakemor
