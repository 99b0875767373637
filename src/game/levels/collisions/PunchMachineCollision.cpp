/*
 * Builds the punch machine from three bodies: a static cabinet, a pad sliding on a prismatic
 * joint, and a static target. The pad is locked until update() finds the camera or the monster
 * close enough. The first hitPunch() then draws the multiplier and starts the reel, and later
 * updates step the reel, which says when to play sounds, store the power-up and set the level's
 * win counter. Drawing reads the body positions and the reel but changes neither.
 */
#include "levels/collisions/PunchMachineCollision.h"

#include <cmath>

#include <box2d/box2d.h>

#include "SoundSystem.h"
#include "Utils.h"
#include "entities/AnimationManager.h"
#include "entities/Hero.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/LevelPhysics.h"
#include "levels/buildings/Properties.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

using platform::toMetres;
using platform::toPixels;

PunchMachineCollision::PunchMachineCollision(Level& owner, double x, double y, double) : Collision(owner, x, y)
{
    // The cabinet draws over the pad, the hint over both.
    punchSprite = platform::ArtCatalogue::Create("PunchSprite");
    collisionSprite = platform::ArtCatalogue::Create("PunchMachineSprite");
    hitSprite = platform::ArtCatalogue::Create("HitSprite");
    if (Utils::world) {
        Utils::world->addChild(punchSprite);
        Utils::world->addChild(collisionSprite);
        Utils::world->addChild(hitSprite);
    }
    hitSprite->visible = Utils::CurrentLevel <= 1;

    multiplier = collisionSprite->clip("multiplier");
    multMask = collisionSprite->findByName("multMask");
    if (multiplier && multMask) {
        multiplier->setMask(multMask);
    }

    buildBodies(x, y);
}

PunchMachineCollision::~PunchMachineCollision()
{
    // A null level means destroyCollision() has already run, since the base class lets go of the
    // level there. The check keeps the teardown from running twice.
    if (level != nullptr) {
        destroyCollision();
    }
}

void PunchMachineCollision::buildBodies(double x, double y)
{
    b2World* world = Utils::m_world;

    using platform::Point;
    const platform::FixtureDef cabinetMaterial{.density = 1.0f, .restitution = static_cast<float>(CABINET_RESTITUTION)};

    // The cabinet's fixture gets no Properties record, unlike the pad and the target, so it is
    // solid but takes no part in the contact rules.
    body = platform::createBody(world,
                                {.type = b2_staticBody, .position = toMetres(Point{x + CABINET_DX, y + CABINET_DY})});
    fixture = platform::createFixture(*body, platform::boxShape(CABINET_HALF_WIDTH, CABINET_HALF_HEIGHT),
                                      cabinetMaterial);

    body2 = platform::createBody(world, {.type = b2_dynamicBody, .position = toMetres(Point{x + PAD_DX, y + PAD_DY})});
    fixture2 = platform::createFixture(
        *body2, platform::circleShape(PAD_RADIUS),
        {.density = static_cast<float>(PAD_DENSITY), .restitution = static_cast<float>(PAD_RESTITUTION)});
    padProperties_ = std::make_unique<Properties>();
    padProperties_->isPunch = true;
    // The fixture holds only a raw pointer, so padProperties_ has to outlive it.
    Properties::Attach(*fixture2, padProperties_.get());

    // The pad slides along x only and never turns; locked until the machine is enabled.
    b2PrismaticJointDef jointDef;
    // Initialize works out the local anchors from where the bodies are now, so both must already
    // be in place. With the cabinet as first body and the axis (1, 0), a positive translation
    // means the pad has moved right relative to the cabinet.
    jointDef.Initialize(body, body2, toMetres(Point{x + JOINT_DX, y + JOINT_DY}), b2Vec2(1.0f, 0.0f));
    jointDef.enableLimit = true;
    jointDef.lowerTranslation = 0.0f;
    jointDef.upperTranslation = 0.0f;
    jointDef.enableMotor = false;
    // The pad passes through the cabinet without colliding. The target is a separate body outside
    // this joint, so the pad can still run into it.
    jointDef.collideConnected = false;
    joint = platform::createJoint(world, jointDef);
    if (level != nullptr && level->levelPhysics) {
        // The listener is given the address of the joint field itself, and destroyCollision() must
        // pass the same address to forget().
        level->levelPhysics->jointListener.watch(joint, &joint);
    }

    body3 = platform::createBody(world,
                                 {.type = b2_staticBody, .position = toMetres(Point{x + TARGET_DX, y + TARGET_DY})});
    fixture3 = platform::createFixture(*body3, platform::boxShape(TARGET_HALF_WIDTH, TARGET_HALF_HEIGHT),
                                       cabinetMaterial);
    targetProperties_ = std::make_unique<Properties>();
    targetProperties_->isTestPunch = true;
    Properties::Attach(*fixture3, targetProperties_.get());
}

// Either condition is enough. The camera test is signed, so a machine left of the camera's x also
// passes, while the monster's distance counts on both sides.
bool PunchMachineCollision::ShouldEnable(double cabinetX, double cameraX, double heroX)
{
    return cabinetX - cameraX < ENABLE_VIEW_DISTANCE || std::abs(heroX - cabinetX) < ENABLE_HERO_DISTANCE;
}

int PunchMachineCollision::DrawMultiplier(double r, int levelNumber)
{
    // The first two levels always give the mega fire, so a new player sees the best power-up.
    if (levelNumber == 1 || levelNumber == 2) {
        return 4;
    }
    // Truncation gives four equal shares for r from 0 up to but not including 1: 0.2 becomes 1.8
    // and gives 1, 0.6 becomes 3.4 and gives 3, 0.99 becomes 4.96 and gives 4.
    return static_cast<int>(r * 4.0 + 1.0);
}

void PunchMachineCollision::setTravelLimits(double lower, double upper)
{
    if (joint != nullptr) {
        joint->SetLimits(toMetres(lower), toMetres(upper));
    }
}

// Without a joint this gives 0, the same as a pad at its starting place.
double PunchMachineCollision::padTravel() const
{
    return joint != nullptr ? toPixels(joint->GetJointTranslation()) : 0.0;
}

void PunchMachineCollision::update()
{
    if (level == nullptr || body == nullptr) {
        return;
    }
    // From the first update on, xPos and yPos are the cabinet body's centre, which includes
    // CABINET_DX and CABINET_DY, and no longer the point given to the constructor.
    xPos = toPixels(body->GetPosition().x);
    yPos = toPixels(body->GetPosition().y);

    // ENABLED is set once, so the pad stays free even if the camera and the monster move away
    // again. The limits are therefore not written again here, which would undo the pressed limits
    // set by hitPunch().
    if (!ENABLED && level->camera && level->hero && ShouldEnable(xPos, level->camera->x(), level->hero->xPos)) {
        setTravelLimits(0.0, FREE_TRAVEL);
        ENABLED = true;
    }
    if (HIT_FLAG) {
        // The reel advances two steps per update. Each step goes through updateHit() separately,
        // so a sound, roar or win signal raised by the first is not lost.
        updateHit();
        updateHit();
    }
}

void PunchMachineCollision::hitPunch(double)
{
    // Further contacts after the first are ignored; otherwise they would restart the reel and draw
    // a new multiplier while it runs.
    if (HIT_FLAG || level == nullptr) {
        return;
    }
    if (hitSprite) hitSprite->visible = false;
    SoundSystem::PlaySound("smallExplosion");
    // The pad stays pressed against the target from now on.
    setTravelLimits(PRESSED_TRAVEL, FREE_TRAVEL);
    reel.start();
    HIT_FLAG = true;
    shakeTime = true;
    // The result is fixed here, before the reel moves, because each reel step is given
    // level->MULTIPLIER.
    level->MULTIPLIER = DrawMultiplier(platform::Random::Next(), Utils::CurrentLevel);
}

void PunchMachineCollision::updateHit()
{
    const PunchMachineReel::Step step = reel.step(level->MULTIPLIER);
    if (step.slotSound) {
        SoundSystem::PlaySound("slot");
    }
    if (step.roar) {
        // Only the roar depends on the monster being there; the power-up below is stored either
        // way.
        if (level->hero && level->hero->animationManager) {
            level->hero->animationManager->performAction(AnimationManager::RoarAction);
        }
        // The multiplier is the stored power-up's number (PowerUp); it replaces whatever is still
        // held, and the level screen saves the slot at the win.
        Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP] = level->MULTIPLIER;
        // The amount is set, not added to, so uses left from an earlier power-up do not carry
        // over.
        Utils::Slot.gameVariables[GameSlot::VARIABLE_POWER_UP_AMOUNT] = POWER_UP_USES;
    }
    if (step.winArmed) {
        level->levelWonCounter = 0;
    }
}

void PunchMachineCollision::updateScreenPosition(const Camera& camera)
{
    double shake = 0.0;
    if (shakeTime) {
        // The phase and the amplitude advance once per call, so the shake's speed follows the
        // number of screen updates and not elapsed time. It shifts x only, and the cabinet and the
        // pad get the same offset so that they move together.
        sinCounter += SHAKE_PHASE_STEP;
        shake = std::sin(sinCounter) * sinAmount;
        sinAmount *= SHAKE_DECAY;
    }
    if (collisionSprite) {
        collisionSprite->x = platform::roundHalfUp(xPos - camera.x() + shake);
        collisionSprite->y = platform::roundHalfUp(yPos - camera.y());
    }
    if (punchSprite && body2 != nullptr) {
        // The pad's place is read straight from its body, so the clip follows the joint's sliding.
        punchSprite->x = platform::roundHalfUp(toPixels(body2->GetPosition().x) - camera.x() + shake);
        punchSprite->y = platform::roundHalfUp(toPixels(body2->GetPosition().y) - camera.y());
    }
    if (hitSprite && punchSprite) {
        // The hint copies the pad clip's finished position, so it already includes the camera
        // offset, the shake and the rounding.
        hitSprite->x = punchSprite->x + HINT_DX;
        hitSprite->y = punchSprite->y;
        hitSprite->scaleX = HINT_SCALE;
        hitSprite->scaleY = HINT_SCALE;
    }
    if (multiplier) {
        // The multiplier strip lies inside the cabinet clip, so its y is local and takes no camera
        // offset.
        multiplier->y = platform::roundHalfUp(reel.mult_yPos);
    }
}

void PunchMachineCollision::destroyCollision()
{
    if (hitSprite) {
        hitSprite->removeFromParent();
        hitSprite.reset();
    }
    // Box2D destroys a body's fixtures and joints along with it, so the joint is not destroyed
    // separately. The fixture pointers are dangling after this loop and are cleared below.
    for (b2Body** part : {&body3, &body2, &body}) {
        platform::destroyBody(Utils::m_world, *part);
    }
    fixture3 = nullptr;
    fixture2 = nullptr;
    fixture = nullptr;
    if (level != nullptr && level->levelPhysics) {
        // This follows the loop so that the joint field is still being watched while the joint
        // goes away with its bodies.
        level->levelPhysics->jointListener.forget(&joint);
    }
    joint = nullptr;
    // The records are freed only after the bodies, because the pad and target fixtures pointed at
    // them until then.
    padProperties_.reset();
    targetProperties_.reset();
    if (multiplier) {
        multiplier->setMask(nullptr);
        multiplier.reset();
    }
    multMask.reset();
    if (punchSprite) {
        punchSprite->removeFromParent();
        punchSprite.reset();
    }
    // The base call comes last because it lets go of level, which is needed above to reach the
    // joint listener.
    Collision::destroyCollision();
}

} // namespace quakemor
