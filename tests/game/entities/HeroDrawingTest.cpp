/*
 * Checks how the monster's clips follow its physics bodies, and how they behave through roars,
 * pauses, skin changes and teardown. A test starts a level through the fixture, advances it with
 * step, or with pausedTick during a pause, and compares clips with body positions or animation
 * frames. Several expectations depend on exact update counts, since the roar starts in update 8.
 * Where a test calls updateScreenPosition itself, it checks drawing apart from the simulation.
 */
#include <cmath>

#include "HeroFixture.h"
#include "entities/HeroLooks.h"
#include "game_utils/GameSlot.h"
#include "levels/Camera.h"
#include "platform/core/Numbers.h"
#include "platform/physics/FixtureBox.h"

namespace quakemor {
namespace {

using State = AnimationManager;
// Box2D gives angles in radians, the clips turn in degrees.
constexpr double DEGREES = 180.0 / 3.14159265358979323846;

class HeroDrawingTest : public HeroFixture {
protected:
    // The pupil is a clip named "eye" inside another clip named "eye"; the outer one moves with
    // the head, the inner one with the gaze.
    platform::ClipPtr pupil() const { return hero->entitySprite->clip("eye")->clip("eye"); }
};

TEST_F(HeroDrawingTest, TheLimbsFollowTheirBodiesAndTheBackArmCopiesTheFrontOne)
{
    start();
    step(45);
    hero->punch(hero->xPos + 250, 120);
    step(3); // mid-swing: every limb turned
    const Camera& camera = *level->camera;
    const platform::DisplayContainer& body = *hero->bodySprite;
    // The container sits on whole pixels. The limbs inside it are placed relative to this rounded
    // position, so the rounding doesn't shift them against their bodies.
    EXPECT_EQ(body.x, platform::roundHalfUp(hero->xPos - camera.x()));
    EXPECT_EQ(body.y, platform::roundHalfUp(hero->yPos - camera.y()));

    struct Limb {
        const char* name;
        platform::ClipPtr clip;
        const b2Fixture* fixture;
        double rotation;
    };
    // The fist has no angle of its own here: its rotation is derived from the forearm's body.
    const std::vector<Limb> limbs = {
        {"upper arm", hero->arm1Sprite, hero->arm1Fixture, hero->arm1Body->GetAngle() * DEGREES},
        {"forearm", hero->arm2Sprite, hero->arm2Fixture, hero->arm2Body->GetAngle() * DEGREES},
        {"fist", hero->fistSprite, hero->fistFixture, HeroLooks::FistRotation(hero->arm2Body->GetAngle() * DEGREES)},
    };
    for (const Limb& l : limbs) {
        const platform::Point centre = platform::fixtureCentre(*l.fixture);
        // From world to container in two steps: less the camera gives the place on screen, less
        // the container's own place gives the clip's coordinates.
        EXPECT_NEAR(l.clip->x, centre.x - camera.x() - body.x, 1e-6) << l.name;
        EXPECT_NEAR(l.clip->y, centre.y - camera.y() - body.y, 1e-6) << l.name;
        EXPECT_NEAR(l.clip->rotation, l.rotation, 1e-4) << l.name;
    }
    EXPECT_NEAR(hero->elbowSprite->x, platform::fixtureCentre(*hero->elbowFixture).x - camera.x() - body.x, 1e-6);
    // The elbow turns along the bend between the two limbs, and swells with the reach.
    const platform::Point knob = platform::fixtureCentre(*hero->elbowFixture);
    const platform::Point upper = platform::fixtureCentre(*hero->arm1Fixture);
    const platform::Point lower = platform::fixtureCentre(*hero->arm2Fixture);
    // Direction from the elbow to a limb's centre, brought to length 1 so that both limbs weigh
    // the same however far away their centres are.
    const auto unit = [&knob](platform::Point p) {
        const double length = std::hypot(p.x - knob.x, p.y - knob.y);
        return platform::Point{(p.x - knob.x) / length, (p.y - knob.y) / length};
    };
    const platform::Point u1 = unit(upper);
    const platform::Point u2 = unit(lower);
    // The elbow lies along the line between the two directions. With the upper arm to the left
    // (-1, 0) and the forearm straight down (0, 1) the difference is (1, 1), which is 45 degrees;
    // a straight arm, (-1, 0) and (1, 0), gives 0.
    EXPECT_NEAR(hero->elbowSprite->rotation, std::atan2(u2.y - u1.y, u2.x - u1.x) * DEGREES, 1e-6);
    // This distance stays in metres, so a reach of 2 puts the elbow's looks at y = 7.
    const double reach = (hero->fistBody->GetPosition() - hero->bodyBody->GetPosition()).Length();
    EXPECT_NEAR(elbowLooks()->y, 3.5 * reach, 1e-4);
    EXPECT_EQ(hero->elbowBackSprite->rotation, hero->elbowSprite->rotation);
    EXPECT_EQ(hero->elbowBackSprite->clip("gfxHandle")->y, elbowLooks()->y);

    // The back arm lies under the body, which lies under everything else of the world.
    ASSERT_NE(Utils::world, nullptr);
    // A lower child index is drawn earlier and so lies further back.
    EXPECT_EQ(Utils::world->getChildIndex(hero->backArmSprite.get()), 0);
    EXPECT_EQ(Utils::world->getChildIndex(hero->bodySprite.get()), 1);
    EXPECT_EQ(hero->backArmSprite->x, body.x);
    EXPECT_EQ(hero->backArmSprite->y, body.y);
    // Back clips paired with the front ones they copy. The values are compared exactly, since a
    // copy involves no calculation of its own.
    const std::vector<std::pair<platform::ClipPtr, platform::ClipPtr>> copies = {
        {hero->_fistSprite, hero->fistSprite},   {hero->_arm2Sprite, hero->arm2Sprite},
        {hero->_arm1Sprite, hero->arm1Sprite},   {hero->_elbowBackSprite, hero->elbowBackSprite},
        {hero->_elbowSprite, hero->elbowSprite},
    };
    for (const auto& [back, front] : copies) {
        EXPECT_EQ(back->x, front->x);
        EXPECT_EQ(back->y, front->y);
        EXPECT_EQ(back->rotation, front->rotation);
    }
    EXPECT_EQ(hero->_arm1Sprite->className(), "Arm1Sprite");
    EXPECT_EQ(hero->_arm2Sprite->className(), "Arm2Sprite");
    // The pick-up circle rides on the fist.
    EXPECT_EQ(hero->fistCollisionBody->GetPosition(), hero->fistBody->GetPosition());
}

TEST_F(HeroDrawingTest, TheContainerIsPlacedAtTheRoundedPosition)
{
    start(false);
    // With the camera at the origin, the drawn place is the rounded position and nothing else.
    level->camera->xPos = 0;
    level->camera->yPos = 0;
    struct Case {
        double x, y, drawnX, drawnY;
    };
    // Halves go up, towards positive: 100.5 gives 101 and -3.5 gives -3, where rounding away from
    // zero would give -4.
    for (const Case& c : std::vector<Case>{{100.5, 224.4, 101, 224}, {100.49, 224.5, 100, 225}, {-3.5, 0, -3, 0}}) {
        hero->xPos = c.x;
        hero->yPos = c.y;
        hero->updateScreenPosition(*level->camera);
        EXPECT_EQ(hero->bodySprite->x, c.drawnX) << c.x;
        EXPECT_EQ(hero->bodySprite->y, c.drawnY) << c.y;
    }
}

TEST_F(HeroDrawingTest, ThePupilLooksDownAtALowFistAndUpAtAHighOne)
{
    start(false);
    step(2);
    const b2Vec2 trunk = hero->bodyBody->GetPosition();
    struct Case {
        double fistDy;
        int pupilY;
    };
    for (const Case& c : std::vector<Case>{{+400, 7}, {-400, -1}}) {
        // The fist is put back before each draw, and 200 draws give the pupil time to reach its
        // end position.
        for (int i = 0; i < 200; ++i) {
            // The offset is written in pixels and converted, because bodies live in metres.
            hero->fistBody->SetTransform(trunk + platform::toMetres(platform::Point{49, c.fistDy}), 0.0f);
            hero->updateScreenPosition(*level->camera);
        }
        EXPECT_EQ(pupil()->y, c.pupilY) << c.fistDy;
        EXPECT_EQ(pupil()->x, 3) << "only its y moves";
    }
    // A fist right at the point the eye looks from leaves the pupil where it is.
    const double shift = hero->eyeYShift;
    const double y = pupil()->y;
    // These numbers put the eye's viewing point on the fist: 101 + 49 and 209 - 59 are both 150.
    // At distance zero there is no direction to look in, so the last shift has to stay.
    hero->xPos = 101;
    hero->yPos = 209;
    hero->fistBody->SetTransform(b2Vec2(5.0f, 5.0f), 0.0f); // (150, 150) px
    hero->updateScreenPosition(*level->camera);
    EXPECT_EQ(hero->eyeYShift, shift);
    EXPECT_EQ(pupil()->y, y);
}

TEST_F(HeroDrawingTest, TheEyeMovesWithTheRoaringHead)
{
    start(false);
    step(7);
    const platform::ClipPtr eye = hero->entitySprite->clip("eye");
    EXPECT_EQ(eye->x, 35);
    EXPECT_EQ(eye->y, -98);
    struct Sample {
        int update; ///< of the roar, which starts in update 8
        double x, y;
    };
    int done = 0;
    for (const Sample& s :
         std::vector<Sample>{{1, 35, -96}, {3, 35, -94}, {5, 37, -94}, {20, 38, -94}, {34, 35, -94}}) {
        // The samples count from the start of the roar, so each pass advances by the difference to
        // the one before: 1, 2, 2, 15 and 14 updates, 34 together.
        step(s.update - done);
        done = s.update;
        ASSERT_EQ(frame(bodyAnimation()), s.update);
        EXPECT_EQ(eye->x, s.x) << s.update;
        EXPECT_EQ(eye->y, s.y) << s.update;
    }
    step(1); // frame 35 ends the roar: standing again
    EXPECT_EQ(frame(poses()), 1);
    EXPECT_EQ(eye->x, 35);
    EXPECT_EQ(eye->y, -98);
}

class HeroPauseTest : public HeroFixture {};

TEST_F(HeroPauseTest, PauseStopsTheRunningAnimationsButNotTheFinishedRoarOrAHeldChange)
{
    start(false);
    step(60);
    hero->stopSprite();
    EXPECT_FALSE(bodyAnimation()->isPlaying());
    hero->playSprite();
    EXPECT_TRUE(bodyAnimation()->isPlaying());

    // The mega fire's roar art held on 35 must not start over.
    hero->megaFire();
    // Forty updates are more than the roar's 35 frames, so its art has come to rest on the last
    // one while the pose is still the roar.
    step(40);
    ASSERT_EQ(frame(poses()), 3);
    ASSERT_EQ(frame(bodyAnimation()), 35);
    hero->stopSprite();
    // Resuming must tell an animation that was stopped midway from one that had already finished;
    // starting the latter would play the roar again.
    hero->playSprite();
    pausedTick(5);
    EXPECT_EQ(frame(bodyAnimation()), 35);

    // A change that reached its hold during the pause stays there, and the power comes.
    hero->setPower(Hero::POWER_MAGNET);
    pausedTick(2);
    hero->stopSprite();
    EXPECT_FALSE(fistChange()->isPlaying()) << "mid-change: stopped";
    hero->playSprite();
    // Two ticks before the stop and two after it bring the fist and the elbow to frame 5, where
    // they hold. The further stop, play and three ticks below must leave them there.
    pausedTick(2);
    ASSERT_EQ(frame(fistChange()), 5);
    ASSERT_EQ(frame(elbowChange()), 5);
    hero->stopSprite();
    hero->playSprite();
    pausedTick(3);
    EXPECT_EQ(frame(fistChange()), 5);
    EXPECT_EQ(frame(elbowChange()), 5);
    // The power itself is taken over by an update, which finds the change waiting on its hold
    // frame.
    step(1);
    EXPECT_EQ(hero->CURRENT_POWER, Hero::POWER_MAGNET);

    // Looked up only now because the clip belongs to the look of the new power.
    const platform::ClipPtr magnet = hero->fistSprite->clip("magnet");
    ASSERT_NE(magnet, nullptr);
    hero->stopSprite();
    EXPECT_FALSE(magnet->isPlaying());
    hero->playSprite();
    EXPECT_TRUE(magnet->isPlaying());
    // The back copy shows the power, without the magnet's animation.
    EXPECT_EQ(frame(hero->_fistSprite), 4);
    EXPECT_FALSE(hero->_fistSprite->getChildByName("magnet")->visible);
}

class HeroSkinTest : public HeroFixture {};

TEST_F(HeroSkinTest, ASkinChangeKeepsTheRoarFrameAndIsStored)
{
    start(false);
    // The roar is on frame 1 in update 8, so eleven updates more put it on frame 12.
    step(8 + 11); // the roar's animation on frame 12
    ASSERT_EQ(frame(bodyAnimation()), 12);
    level->changeKaiju(4);
    EXPECT_EQ(hero->entitySprite->className(), "HeroRedSprite");
    EXPECT_EQ(hero->arm1Sprite->className(), "Arm1RedSprite");
    EXPECT_EQ(hero->arm2Sprite->className(), "Arm2RedSprite");
    EXPECT_EQ(frame(poses()), 3);
    // The new skin brings a new body clip, which has to go on from the old one's frame; starting
    // at 1 would leave the picture behind the roar.
    EXPECT_EQ(frame(bodyAnimation()), 12);
    EXPECT_TRUE(bodyAnimation()->isPlaying());
    EXPECT_EQ(Utils::SKIN, 4);
    EXPECT_EQ(Utils::Slot.gameVariables[GameSlot::VARIABLE_CURRENT_SKIN], 4);
    // Children are listed from back to front. The new limbs must take the old ones' places in this
    // order, or an arm would be drawn over the wrong part.
    const std::vector<platform::DisplayObjectPtr> order = {hero->entitySprite,    hero->fistSprite, hero->arm2Sprite,
                                                           hero->elbowBackSprite, hero->arm1Sprite, hero->elbowSprite};
    EXPECT_EQ(hero->bodySprite->children(), order);
    EXPECT_EQ(hero->arm1Sprite->x, 0) << "the new limbs take their places at the next draw";
    step(1);
    EXPECT_NE(hero->arm1Sprite->x, 0);
    EXPECT_EQ(hero->_arm1Sprite->className(), "Arm1Sprite") << "the back arm keeps the first skin";

    // A number past the last skin is brought down to 5.
    hero->changeSkin(9);
    EXPECT_EQ(Utils::SKIN, 5);
    EXPECT_EQ(hero->entitySprite->className(), "HeroRobotSprite");

    // The next level's monster wears it from the start.
    start(false);
    EXPECT_EQ(hero->entitySprite->className(), "HeroRobotSprite");
    EXPECT_EQ(hero->arm2Sprite->className(), "Arm2RobotSprite");
}

class HeroTeardownTest : public HeroFixture {};

TEST_F(HeroTeardownTest, DestroyTakesEveryClipJointAndBodyAway)
{
    start();
    step(30);
    // The world may hold bodies and joints that aren't the monster's, so the counts are compared
    // with those from before: five bodies and four joints fewer.
    const int bodies = Utils::m_world->GetBodyCount();
    const int joints = Utils::m_world->GetJointCount();
    ASSERT_NE(hero->bodySprite->parent(), nullptr);
    hero->destroyHero();
    EXPECT_EQ(Utils::m_world->GetBodyCount(), bodies - 5);
    EXPECT_EQ(Utils::m_world->GetJointCount(), joints - 4);
    EXPECT_EQ(hero->bodySprite->parent(), nullptr);
    EXPECT_EQ(hero->backArmSprite->parent(), nullptr);
    EXPECT_EQ(hero->bodySprite->numChildren(), 0);
    EXPECT_EQ(hero->backArmSprite->numChildren(), 0);
    // The hero object itself lives on after destroyHero, so its pointers must be cleared, or later
    // calls would reach bodies that the world has already freed.
    EXPECT_EQ(hero->animationManager->entity, nullptr);
    EXPECT_EQ(hero->mouseJoint, nullptr);
    EXPECT_EQ(hero->bodyBody, nullptr);
    EXPECT_EQ(hero->level, nullptr);
    hero->destroyHero(); // once is enough
    // An update after the teardown must do nothing, since the bodies it would read are null. The
    // level's own exit below must likewise cope with a monster that is already gone.
    hero->update();
    level->exitLevel();
    EXPECT_EQ(Utils::m_world, nullptr);
}

} // namespace
} // namespace quakemor
