// The monster's clips: building them, drawing them where the bodies are, pausing them, skins.

#include "entities/Hero.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "SoundSystem.h"
#include "Utils.h"
#include "entities/HeroClips.h"
#include "entities/HeroLooks.h"
#include "game_utils/GameSlot.h"
#include "game_utils/SaveManager.h"
#include "levels/Camera.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"
#include "platform/physics/FixtureBox.h"
#include "platform/physics/PhysicsUnits.h"
#include "platform/render/PicturePreparer.h"

namespace quakemor {

namespace {

using namespace hero_clips;
using platform::ArtCatalogue;
using platform::Point;
using platform::toPixels;

// Resting place of the eye clip inside the body clip, in pixels; drawEye() adds the roar's shift
// to it.
constexpr Point EYE_AT{35.0, -98.0};
constexpr Point EYE_ORIGIN{49.0, -59.0}; // the pupil looks from here toward the fist

// Copies place and turn only, no frames. The numbers stay valid across the two arms because
// drawBackArm() first puts both containers at the same point.
void copyPlace(const ClipPtr& to, const ClipPtr& from)
{
    if (!to || !from) return;
    to->x = from->x;
    to->y = from->y;
    to->rotation = from->rotation;
}

} // namespace

// Builds the clips for the skin in Utils::SKIN. The order of the list is the order of the children
// in bodySprite, and changeSkin() has to rebuild it in the same order.
void Hero::buildClips()
{
    const HeroLooks::SkinClasses skin = HeroLooks::Skin(Utils::SKIN);
    bodySprite = std::make_shared<platform::DisplayContainer>();
    entitySprite = ArtCatalogue::Create(skin.body);
    fistSprite = ArtCatalogue::Create("FistSprite");
    arm2Sprite = ArtCatalogue::Create(skin.forearm);
    elbowBackSprite = ArtCatalogue::Create("ElbowBackSprite");
    arm1Sprite = ArtCatalogue::Create(skin.upperArm);
    elbowSprite = ArtCatalogue::Create("ElbowSprite");
    for (const ClipPtr& clip : {entitySprite, fistSprite, arm2Sprite, elbowBackSprite, arm1Sprite, elbowSprite}) {
        bodySprite->addChild(clip);
    }

    // The back arm always wears the first skin.
    const HeroLooks::SkinClasses back = HeroLooks::Skin(0);
    // The back arm has a container of its own, so that it can lie below the trunk while the front
    // arm stays among the trunk's children.
    backArmSprite = std::make_shared<platform::DisplayContainer>();
    _fistSprite = ArtCatalogue::Create("FistSprite");
    _arm2Sprite = ArtCatalogue::Create(back.forearm);
    _elbowBackSprite = ArtCatalogue::Create("ElbowBackSprite");
    _arm1Sprite = ArtCatalogue::Create(back.upperArm);
    _elbowSprite = ArtCatalogue::Create("ElbowSprite");
    for (const ClipPtr& clip : {_fistSprite, _arm2Sprite, _elbowBackSprite, _arm1Sprite, _elbowSprite}) {
        backArmSprite->addChild(clip);
    }

    if (Utils::world) {
        Utils::world->addChild(bodySprite);
        Utils::world->addChild(backArmSprite);
        Utils::world->setChildIndex(backArmSprite.get(), 0);
    }
}

// ------------------------------------------------------------------------------ clips

platform::ClipPtr Hero::poses() const { return child(entitySprite, "gfxHandle"); }
platform::ClipPtr Hero::fistChange() const { return child(fistSprite, "gfxHandle"); }
platform::ClipPtr Hero::elbowLooks() const { return child(elbowSprite, "gfxHandle"); }
// The elbow nests two clips: the outer one carries the swelling offset and the power's frame, the
// inner one the change animation.
platform::ClipPtr Hero::elbowChange() const { return child(elbowLooks(), "gfxHandle"); }

void Hero::standingAnimation()
{
    gotoAndStop(poses(), POSE_STANDING);
    gotoAndPlay(runningAnimation(), 1);
}

// Starts the roar over from its first frame, even when one is already under way.
void Hero::roarAnimation()
{
    SoundSystem::PlaySound("roar");
    gotoAndStop(poses(), POSE_ROAR);
    gotoAndPlay(runningAnimation(), 1);
}

// ------------------------------------------------------------------------------ drawing

void Hero::drawLimb(const platform::ClipPtr& clip, const b2Fixture* fixture, const b2Body* body,
                    const Camera& camera) const
{
    if (!clip) return;
    const Point centre = platform::fixtureCentre(*fixture);
    // The limbs are children of bodySprite, so its place is taken off again. With a centre at 500,
    // the camera at 300 and bodySprite at 150, the limb gets 50 and shows at 150 + 50 = 200, which
    // is 500 - 300.
    clip->x = centre.x - camera.x() - bodySprite->x;
    clip->y = centre.y - camera.y() - bodySprite->y;
    clip->rotation = body->GetAngle() * DEGREES;
}

// Draws everything from the current bodies. Only the trunk's body is tested, so the arm and fist
// bodies and their fixtures must exist whenever it does.
void Hero::updateScreenPosition(const Camera& camera)
{
    if (!bodySprite || bodyBody == nullptr) {
        return;
    }
    // Must come before the limbs, which subtract this place. The rounding does not shift them on
    // screen, since each takes off the same rounded value.
    bodySprite->x = platform::roundHalfUp(xPos - camera.x());
    bodySprite->y = platform::roundHalfUp(yPos - camera.y());

    drawLimb(arm1Sprite, arm1Fixture, arm1Body, camera);
    drawLimb(arm2Sprite, arm2Fixture, arm2Body, camera);
    drawLimb(fistSprite, fistFixture, fistBody, camera);
    if (fistSprite) {
        // Replaces the turn that drawLimb() has just given from the fist's own body: the drawn
        // fist follows the forearm.
        fistSprite->rotation = HeroLooks::FistRotation(arm2Body->GetAngle() * DEGREES);
    }

    if (Utils::world) {
        // The trunk goes to the bottom first; drawBackArm() later takes index 0 for the back arm,
        // which leaves the trunk just above it.
        Utils::world->setChildIndex(bodySprite.get(), 0);
    }

    // The pupil follows the fist up and down, smoothed.
    const Point fist = toPixels(fistBody->GetPosition());
    const double dx = fist.x - (xPos + EYE_ORIGIN.x);
    const double dy = fist.y - (yPos + EYE_ORIGIN.y);
    const double length = std::hypot(dx, dy);
    const ClipPtr eye = child(entitySprite, "eye");
    // With the fist exactly on the eye's origin there is no direction to divide out, and the pupil
    // stays where it was.
    if (length > 0.0) {
        // A leaky sum of the direction's vertical part. A fist held straight below adds 0.2 an
        // update and the shift creeps toward 9.8, where 0.98 * (9.8 + 0.2) = 9.8; the pupil
        // reaches its limit of 7 well before, at a shift of 4.
        eyeYShift += dy / length / 5.0;
        eyeYShift *= 0.98;
        if (const ClipPtr pupil = child(eye, "eye")) {
            pupil->y = HeroLooks::PupilY(eyeYShift);
        }
    }

    // The back arm comes last because it copies the places, frames and elbow offset set by the
    // steps before it.
    drawElbow(camera);
    drawEye();
    drawBackArm();

    if (fistCollisionBody != nullptr) {
        // The collision body takes the fist's position but never its angle.
        fistCollisionBody->SetTransform(fistBody->GetPosition(), 0.0f);
    }
}

// Turns the knob along the line between the unit vectors to the two arm halves, so their lengths
// have no influence. With the upper arm straight above (0, -1) and the forearm to the right (1,
// 0), the difference is (1, 1) and the knob turns 45 degrees.
void Hero::drawElbow(const Camera& camera)
{
    const Point knob = platform::fixtureCentre(*elbowFixture);
    const Point upper = platform::fixtureCentre(*arm1Fixture);
    const Point lower = platform::fixtureCentre(*arm2Fixture);
    const auto unit = [&knob](Point to) {
        const double dx = to.x - knob.x;
        const double dy = to.y - knob.y;
        const double length = std::hypot(dx, dy);
        return length > 0.0 ? Point{dx / length, dy / length} : Point{0.0, 0.0};
    };
    const Point u1 = unit(upper);
    const Point u2 = unit(lower);
    const double rotation = std::atan2(u2.y - u1.y, u2.x - u1.x) * DEGREES;
    // The knob swells downward as the fist reaches away from the trunk.
    const b2Vec2 reach = fistBody->GetPosition() - bodyBody->GetPosition();
    // The reach is in metres, so a fist 2 m from the trunk moves the looks by 7 pixels along the
    // clip's own, already turned, y axis.
    const double offset = 3.5 * reach.Length();
    for (const ClipPtr& clip : {elbowSprite, elbowBackSprite}) {
        if (!clip) continue;
        clip->x = knob.x - camera.x() - bodySprite->x;
        clip->y = knob.y - camera.y() - bodySprite->y;
        clip->rotation = rotation;
        if (const ClipPtr looks = clip->clip("gfxHandle")) {
            looks->y = offset;
        }
    }
}

void Hero::drawEye()
{
    const ClipPtr eye = child(entitySprite, "eye");
    if (!eye) return;
    Point offset{0.0, 0.0};
    if (frameOf(poses()) == POSE_ROAR) {
        offset = HeroLooks::RoarEyeOffset(frameOf(runningAnimation()));
    }
    // Set from the resting place each time, so the roar's shifts never add up.
    eye->x = EYE_AT.x + offset.x;
    eye->y = EYE_AT.y + offset.y;
}

// Makes the back arm a still copy of the front one. Its frames are copied at each draw and never
// play by themselves, which is why setSpritesPlaying() handles the front clips alone.
void Hero::drawBackArm()
{
    backArmSprite->x = bodySprite->x;
    backArmSprite->y = bodySprite->y;
    if (Utils::world) {
        Utils::world->setChildIndex(backArmSprite.get(), 0);
    }
    copyPlace(_fistSprite, fistSprite);
    copyPlace(_arm2Sprite, arm2Sprite);
    copyPlace(_arm1Sprite, arm1Sprite);
    copyPlace(_elbowBackSprite, elbowBackSprite);
    copyPlace(_elbowSprite, elbowSprite);

    gotoAndStop(child(_fistSprite, "gfxHandle"), frameOf(fistChange()));
    gotoAndStop(_fistSprite, frameOf(fistSprite));
    // Tested after the frame was copied, so the magnet is looked up on the frame just set. The
    // front fist keeps its magnet visible.
    if (frameOf(_fistSprite) == frameOf(POWER_MAGNET)) {
        if (const auto magnet = _fistSprite->getChildByName("magnet")) {
            magnet->visible = false;
        }
    }
    const ClipPtr frontLooks = elbowLooks();
    const double offset = frontLooks ? frontLooks->y : 0.0;
    if (const ClipPtr backLooks = child(_elbowBackSprite, "gfxHandle")) {
        backLooks->y = offset;
    }
    if (const ClipPtr looks = child(_elbowSprite, "gfxHandle")) {
        looks->y = offset;
        looks->gotoAndStop(frameOf(frontLooks));
        // The inner clip is fetched only after the outer one has been moved to its frame.
        gotoAndStop(looks->clip("gfxHandle"), frameOf(elbowChange()));
    }
}

// ------------------------------------------------------------------------------ pause, skins

void Hero::stopSprite() { setSpritesPlaying(false); }

void Hero::playSprite() { setSpritesPlaying(true); }

void Hero::setSpritesPlaying(bool playing)
{
    const auto apply = [playing](const ClipPtr& clip) {
        if (playing) {
            clip->play();
        } else {
            clip->stop();
        }
    };
    const ClipPtr body = runningAnimation();
    // The finished roar must not start again.
    if (body && !(frameOf(poses()) == POSE_ROAR && body->currentFrame() == ROAR_LAST_FRAME)) {
        apply(body);
    }
    for (const ClipPtr& change : {fistChange(), elbowChange()}) {
        const int frame = frameOf(change);
        // Frames 1, 5 and 10 are where a change rests. Playing on resume would push a change held
        // at 5 on to 6 before the power takes over.
        if (change && frame != 1 && frame != CHANGE_HOLD && frame != CHANGE_END) {
            apply(change);
        }
    }
    if (frameOf(fistSprite) == frameOf(POWER_MAGNET)) {
        if (const ClipPtr magnet = fistSprite->clip("magnet")) {
            apply(magnet);
        }
    }
}

// Swaps the trunk and the front arm in place, keeping pose and animation frame. Before
// buildClips() has run it only stores the choice, which buildClips() then reads.
void Hero::changeSkin(int skin)
{
    skin = HeroLooks::ValidSkin(skin);
    if (bodySprite) {
        const HeroLooks::SkinClasses classes = HeroLooks::Skin(skin);
        // A missing clip reports frame 0, but frames count from 1.
        const int pose = std::max(1, frameOf(poses()));
        const int animationFrame = std::max(1, frameOf(runningAnimation()));
        if (entitySprite) entitySprite->removeFromParent();
        entitySprite = ArtCatalogue::Create(classes.body);
        gotoAndStop(poses(), pose);
        gotoAndPlay(runningAnimation(), animationFrame);
        if (arm2Sprite) arm2Sprite->removeFromParent();
        if (arm1Sprite) arm1Sprite->removeFromParent();
        arm2Sprite = ArtCatalogue::Create(classes.forearm);
        arm1Sprite = ArtCatalogue::Create(classes.upperArm);
        // Emptied and refilled so that the new clips land at their old depths; appended alone they
        // would end up after the fist and elbow. Those two are reused and keep their frames.
        bodySprite->removeAllChildren();
        for (const ClipPtr& clip : {entitySprite, fistSprite, arm2Sprite, elbowBackSprite, arm1Sprite, elbowSprite}) {
            bodySprite->addChild(clip);
        }
        // The new skin in every pose, before the frame that shows it: picked in play, it was
        // not prepared with the level.
        platform::PicturePreparer::Prepare(*bodySprite, {classes.body, classes.upperArm, classes.forearm},
                                           Utils::GFX_SCALE);
    }
    Utils::SKIN = skin;
    Utils::Slot.gameVariables[GameSlot::VARIABLE_CURRENT_SKIN] = skin;
    SaveManager::SaveGameVariables();
}

} // namespace quakemor
