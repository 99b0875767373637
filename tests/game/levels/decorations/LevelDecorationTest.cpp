/*
 * Tests what decorations on a house have in common: how one is pinned to its brick, knocked off,
 * carried along by a cut-off piece, drawn with the brick's shake and torn down. A decoration and
 * its brick point at each other, and a joint ties the decoration's body to the body that owns the
 * brick. The tests change one side, by damage, by a cut or by destroying one manager before the
 * other, and check that the pointers and joints still agree. Frames are run where physics matters,
 * while draws are called directly where exact shifts are compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include <box2d/b2_fixture.h>
#include <box2d/b2_revolute_joint.h>

#include "DecorationsFixture.h"
#include "levels/buildings/Block.h"
#include "levels/buildings/Building.h"
#include "platform/core/Numbers.h"
#include "platform/display/DisplayContainer.h"

namespace quakemor {
namespace {

class LevelDecorationTest : public DecorationsFixture {
protected:
    Building& house() const { return *level->buildingsManager->buildings.at(0); }

    /// The clip's x less where the body stands on screen: the shake it was drawn with.
    double drawnShift(const LevelDecoration& made) const
    {
        // Rounds the way the draw does, so what is left is exactly the shift.
        return made.levelDecorationSprite->x - (platform::roundHalfUp(origin(made).x) - level->camera->x());
    }

    /// The house on a neck brick at (360, 280): taking the neck out cuts the rest off.
    inline static const std::string TOWER = House(0, 320, true);
};

// The marker lies 2 px off the brick's centre both ways, so the joint's anchor and the body's
// origin can be told apart.
TEST_F(LevelDecorationTest, AWeldIsALimitedPinAtTheBrickCentreOnABodyThatMeetsOnlyCategoryFour)
{
    buildHouse("ALetterDecorationSprite x=362 y=230\n");
    ASSERT_EQ(decorations().levelDecorations.size(), 1u);
    const LevelDecoration& letter = decoration(0);
    const Brick* brick = brickAt(360, 232);
    ASSERT_EQ(letter.brick, brick);
    EXPECT_EQ(brick->prop->decoration, &letter);

    EXPECT_EQ(letter.body->GetType(), b2_dynamicBody);
    EXPECT_NEAR(origin(letter).x, 362, 0.01) << "held where it was made";
    EXPECT_NEAR(origin(letter).y, 230, 0.01);
    EXPECT_FLOAT_EQ(letter.fixture->GetDensity(), 1.0f);
    EXPECT_FLOAT_EQ(letter.fixture->GetRestitution(), 0.1f);
    EXPECT_FLOAT_EQ(letter.fixture->GetFriction(), 0.2f);
    EXPECT_EQ(letter.fixture->GetFilterData().categoryBits, 4);
    // Box2D lets two fixtures meet only if each one's mask holds the other's category, so bits 4
    // and 4 shut out fixtures of other categories.
    EXPECT_EQ(letter.fixture->GetFilterData().maskBits, 4);
    EXPECT_EQ(letter.fixture->GetUserData().pointer, 0u) << "no part in the contact rules";
    EXPECT_FALSE(letter.fixture->IsSensor());

    ASSERT_NE(letter.joint, nullptr);
    EXPECT_EQ(letter.joint->GetBodyA(), letter.body);
    EXPECT_EQ(letter.joint->GetBodyB(), house().body);
    const platform::Point anchor = platform::toPixels(letter.joint->GetAnchorB());
    EXPECT_NEAR(anchor.x, 360, 0.01) << "the brick's centre, not the decoration's point";
    EXPECT_NEAR(anchor.y, 232, 0.01);
    EXPECT_TRUE(letter.joint->IsLimitEnabled());
    // Equal limits of zero take away the pin's one freedom, the turning, so the joint holds like a
    // weld.
    EXPECT_FLOAT_EQ(letter.joint->GetLowerLimit(), 0.0f);
    EXPECT_FLOAT_EQ(letter.joint->GetUpperLimit(), 0.0f);
    EXPECT_FALSE(letter.joint->IsMotorEnabled());
    EXPECT_FALSE(letter.joint->GetCollideConnected());
}

TEST_F(LevelDecorationTest, DamageKnocksItOffWithAPushOfTwoInARandomDirectionEvenFromAMetalBrick)
{
    struct Case {
        const char* marker;
        double random;
        double sine; ///< of the push's direction: (2 sin a, 2 cos a)
        double cosine;
        bool turns; ///< pushed off its centre of mass
    };
    // The random number r gives the angle a = 2 pi r, so 0.25 pushes along +x and 0.5 upwards. The
    // stairs' push at 0.25 runs across the 16 px between the body's origin and its centre of mass,
    // which makes it turn; a vertical push would pass through both.
    const Case cases[] = {
        {"ALetterDecorationSprite", 0.25, 1, 0, false},
        {"ALetterDecorationSprite", 0.0, 0, 1, false},
        {"ALetterDecorationSprite", 0.5, 0, -1, false},
        {"StairsDecorationSprite", 0.25, 1, 0, true}, // its origin lies 16 px below its box
    };
    for (const Case& c : cases) {
        buildHouse(std::string(c.marker) + " x=344 y=216\n");
        LevelDecoration& made = decoration(0);
        Brick* metal = brickAt(344, 216);
        ASSERT_TRUE(metal->prop->isMetal);
        const int welds = joints();
        // Clears what the first frame left, so the velocity afterwards comes from the push alone:
        // an impulse of 2 divided by the mass.
        made.body->SetLinearVelocity(b2Vec2(0, 0));
        made.body->SetAngularVelocity(0);

        ScriptedRandom::Script({c.random});
        metal->bigDamage();
        EXPECT_EQ(made.brick, nullptr) << c.marker;
        EXPECT_EQ(metal->prop->decoration, nullptr) << "both links go together";
        EXPECT_EQ(made.joint, nullptr);
        EXPECT_EQ(joints(), welds - 1);
        EXPECT_DOUBLE_EQ(metal->prop->energy, 2.0) << "the metal brick itself takes nothing";
        const double speed = 2.0 / made.body->GetMass();
        EXPECT_NEAR(made.body->GetLinearVelocity().x, speed * c.sine, 1e-4) << c.marker << " " << c.random;
        EXPECT_NEAR(made.body->GetLinearVelocity().y, speed * c.cosine, 1e-4) << c.marker << " " << c.random;
        EXPECT_EQ(made.body->GetAngularVelocity() != 0.0f, c.turns) << c.marker;
        EXPECT_EQ(decorations().decorationsReleased, 1);

        metal->bigDamage(); // the link is gone: nothing more happens
        EXPECT_EQ(decorations().decorationsReleased, 1);
        EXPECT_NEAR(made.body->GetLinearVelocity().x, speed * c.sine, 1e-4);
    }
}

TEST_F(LevelDecorationTest, AKnockedOffDecorationFallsThroughTheHouseAndLiesOnTheStreet)
{
    buildHouse("ALetterDecorationSprite x=344 y=216\n");
    LevelDecoration& letter = decoration(0);
    ScriptedRandom::Script({0.0}); // pushed straight down
    brickAt(344, 216)->bigDamage();
    frames(60);
    // The letter's box reaches 11 px below its origin, so at rest on the street line at 288 the
    // origin is at 277.
    EXPECT_NEAR(origin(letter).y, 288 - 11, 1.5) << "on the ground line: building bricks are not in its mask";
    EXPECT_EQ(letter.brick, nullptr);
    EXPECT_EQ(letter.joint, nullptr);
    ASSERT_EQ(decorations().levelDecorations.size(), 1u) << "a loose decoration stays in the level";
}

TEST_F(LevelDecorationTest, ADecorationOnACutOffPieceIsReweldedToItInTheSameFrameAndGoesFreeOnceWithIt)
{
    buildHouse("ALetterDecorationSprite x=330 y=202\n", TOWER);
    LevelDecoration& letter = decoration(0);
    // Counted before the cut: rewelding must swap one joint for another and leave the total alone.
    const int welds = joints();

    level->fetchAndFlagTheBrickForDestruction(brickAt(360, 280)->fixture); // the neck
    // The cut, the new block with its bricks and the new weld all have to happen in this one
    // frame; a gap would let the physics step move the letter apart from its piece.
    frames(1);
    ASSERT_EQ(liveBlocks(), 1);
    Block& piece = *level->blocksManager->blocks.back();
    ASSERT_NE(letter.brick, nullptr) << "rebuilt in the frame of the cut";
    EXPECT_EQ(letter.brick->fixture->GetBody(), piece.body);
    EXPECT_EQ(letter.brick->prop->decoration, &letter);
    ASSERT_NE(letter.joint, nullptr);
    EXPECT_EQ(letter.joint->GetBodyB(), piece.body) << "welded to the piece before the frame's physics step";
    const platform::Point anchor = platform::toPixels(letter.joint->GetAnchorB());
    EXPECT_NEAR(anchor.x, letter.brick->centre().x, 0.01);
    EXPECT_NEAR(anchor.y, letter.brick->centre().y, 0.01);
    EXPECT_EQ(joints(), welds) << "the weld to the house went";
    EXPECT_EQ(decorations().decorationsReleased, 0);

    frames(10); // the piece is pushed and falls; the letter rides on it
    const platform::Point brickCentre = letter.brick->centre();
    EXPECT_GT(brickCentre.y, 210);
    // The marker (330, 202) lies 2 px right of and 2 px below the brick's centre (328, 200). The
    // piece may turn while falling, so the distance is compared and not the offset.
    EXPECT_NEAR(std::hypot(origin(letter).x - brickCentre.x, origin(letter).y - brickCentre.y), std::hypot(2.0, 2.0),
                0.2);

    // Destroying a Box2D body also destroys its joints, so the letter must drop its joint pointer
    // along with its brick; the teardown would otherwise touch a freed joint.
    piece.destroyAsap = true; // as if it had left the area kept around the view
    frames(1);
    EXPECT_EQ(liveBlocks(), 0);
    EXPECT_EQ(letter.brick, nullptr);
    EXPECT_EQ(letter.joint, nullptr) << "the weld went with the piece's body";
    EXPECT_EQ(joints(), welds - 1);
    ASSERT_EQ(decorations().levelDecorations.size(), 1u);
    EXPECT_EQ(letter.body->GetType(), b2_dynamicBody);
    frames(5);
    level.reset(); // the teardown destroys no weld a second time
}

TEST_F(LevelDecorationTest, TheStairsAndTutorialBoardsShakeTwoDrawsBehindTheirBrickTheOthersInStep)
{
    buildHouse(R"(
StairsDecorationSprite x=376 y=248
ALetterDecorationSprite x=344 y=216
)");
    LevelDecoration& stairs = decoration(0);
    LevelDecoration& letter = decoration(1);
    Brick* stairsBrick = brickAt(376, 248);
    Brick* letterBrick = brickAt(344, 216);
    struct Draw {
        double brickShift;
        double stairs;
        double letter;
    };
    // The stairs show the brick's shift of two draws before, starting from 0: draw 4 shows -3, the
    // shift of draw 2, while the letter shows 0 at once. The last two rows let the delayed values
    // run out.
    const Draw draws[] = {{-2, 0, -2}, {-3, 0, -3}, {-2, -2, -2}, {0, -3, 0}, {2, -2, 2}, {3, 0, 3},
                          {2, 2, 2},   {0, 3, 0},   {0, 2, 0},    {0, 0, 0}};
    for (std::size_t i = 0; i < std::size(draws); ++i) {
        // Written by hand before each draw, with no frame run in between, so the bricks' own
        // shaking cannot change the values.
        stairsBrick->lastShiftX = draws[i].brickShift;
        letterBrick->lastShiftX = draws[i].brickShift;
        stairs.updateScreenPosition(*level->camera);
        letter.updateScreenPosition(*level->camera);
        EXPECT_DOUBLE_EQ(drawnShift(stairs), draws[i].stairs) << "draw " << i + 1;
        EXPECT_DOUBLE_EQ(drawnShift(letter), draws[i].letter) << "draw " << i + 1;
    }
    const int top = Utils::world->numChildren() - 1;
    EXPECT_EQ(Utils::world->getChildAt(top), letter.levelDecorationSprite) << "the later one covers the earlier";
    EXPECT_EQ(Utils::world->getChildAt(top - 1), stairs.levelDecorationSprite);
    EXPECT_DOUBLE_EQ(letter.levelDecorationSprite->y, platform::roundHalfUp(origin(letter).y) - level->camera->y());

    // Knocked off while shifted, it keeps the last offset it copied.
    letterBrick->lastShiftX = 3;
    letter.updateScreenPosition(*level->camera);
    letterBrick->bigDamage();
    // The clip must keep the 3 although the brick is back at 0: after the release it no longer
    // follows the brick.
    letterBrick->lastShiftX = 0;
    letter.updateScreenPosition(*level->camera);
    EXPECT_DOUBLE_EQ(drawnShift(letter), 3);
}

TEST_F(LevelDecorationTest, TheAntennaTakesTheBrickUnderItsMarkerAndStands36PxHigher)
{
    buildHouse("AntennaDecorationSprite x=392 y=200\n");
    const LevelDecoration& antenna = decoration(0);
    // The brick is looked up at the marker's own point. The raised position, 200 - 36 = 164, lies
    // above the house's top at 192, where no brick would be found.
    EXPECT_EQ(antenna.brick, brickAt(392, 200));
    EXPECT_DOUBLE_EQ(antenna.yPos, 164);
    EXPECT_NEAR(origin(antenna).y, 164, 0.01);
    EXPECT_NEAR(antenna.levelDecorationSprite->y, 164 - level->camera->y(), 0.5);
    EXPECT_TRUE(antenna.levelDecorationSprite->isPlaying());
    level->stopAllSprites();
    EXPECT_FALSE(antenna.levelDecorationSprite->isPlaying());
    level->playAllSprites();
    EXPECT_TRUE(antenna.levelDecorationSprite->isPlaying());
}

// The cases below mean most under the asan preset: each ends with the level's own teardown.

TEST_F(LevelDecorationTest, BricksGoingBeforeTheirDecorationsLeaveThemNoDanglingBrickOrWeld)
{
    buildHouse(R"(
ALetterDecorationSprite x=344 y=216
TurretEnemySprite x=392 y=248
)");
    LevelDecoration& letter = decoration(0);
    LevelDecoration& turret = decoration(1);
    // The house's body goes first here, and Box2D removes the joints with it. The update, draw and
    // teardown that follow must then run with neither brick nor weld.
    level->buildingsManager->destroyBuildingsManager(); // every brick and the house's body
    EXPECT_EQ(letter.brick, nullptr);
    EXPECT_EQ(turret.brick, nullptr);
    EXPECT_EQ(letter.joint, nullptr) << "the weld went with the house's body";
    EXPECT_EQ(turret.joint, nullptr);
    decorations().update();
    decorations().updateScreenPosition(*level->camera);
    decorations().destroyDecorationsManager();
    level.reset();
}

TEST_F(LevelDecorationTest, DecorationsGoingBeforeTheirBricksLeaveTheBricksNoLink)
{
    buildHouse(R"(
ALetterDecorationSprite x=344 y=216
BombDecorationSprite x=392 y=248
)");
    Brick* metal = brickAt(344, 216);
    Brick* stone = brickAt(392, 248);
    // In this order the bricks outlive their decorations, so each decoration has to clear its
    // brick's link as it goes, or the damage below would reach a destroyed object.
    decorations().destroyDecorationsManager();
    EXPECT_EQ(metal->prop->decoration, nullptr);
    EXPECT_EQ(stone->prop->decoration, nullptr);
    metal->bigDamage();
    level->fetchAndFlagTheBrickForDestruction(stone->fixture);
    frames(1); // the brick passes and the stone's own teardown reach no decoration
    level.reset();
}

TEST_F(LevelDecorationTest, LeavingTheLevelWithDecorationsWeldedLooseAndOnALoosePieceLeavesNothingBehind)
{
    buildHouse(R"(
ALetterDecorationSprite x=330 y=202
BombDecorationSprite x=392 y=248
GruntPistolEnemySprite x=344 y=232
)", TOWER);
    brickAt(344, 232)->bigDamage(); // the soldier is knocked off
    level->fetchAndFlagTheBrickForDestruction(brickAt(360, 280)->fixture);
    frames(3); // the letter rides the cut-off piece, the bomb stays welded on it too
    ASSERT_EQ(liveBlocks(), 1);
    EXPECT_NE(decoration(0).joint, nullptr);
    EXPECT_EQ(decoration(2).joint, nullptr);
    // Taken before the reset so that the layer's children can still be counted after the level is
    // gone.
    const auto clips = Utils::world;
    level.reset();
    EXPECT_EQ(clips->numChildren(), 0) << "every clip left the world layer";
}

} // namespace
} // namespace quakemor
