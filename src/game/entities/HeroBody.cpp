// The monster's bodies, fixtures and joints: made by the constructor, released by destroyHero.

#include "entities/Hero.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "Utils.h"
#include "entities/HeroClips.h"
#include "levels/Level.h"
#include "levels/LevelPhysics.h"
#include "levels/buildings/Properties.h"
#include "platform/physics/JointDestructionListener.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {

using platform::boxShape;
using platform::circleShape;
using platform::createBody;
using platform::createFixture;
using platform::createRevoluteJoint;
using platform::Point;
using platform::toMetres;
using hero_clips::DEGREES;
using hero_clips::PI;

// Collision layers: the trunk, heads and belly circle meet bricks, tanks, hit enemies and the
// ground; the belly box, arm boxes and fist meet bricks and enemies only; the elbow knob
// meets everything; the pick-up circle nothing. No two of the monster's fixtures collide.
constexpr std::uint16_t DEFAULT_CATEGORY = 1;
constexpr std::uint16_t TRUNK_MASK = 5;
constexpr std::uint16_t LIMB_CATEGORY = 2;
constexpr std::uint16_t LIMB_MASK = 9;
constexpr std::uint16_t EVERYTHING = 0xFFFF;

constexpr float MOUSE_FREQUENCY = 5.0f; // Hz
constexpr float MOUSE_DAMPING_RATIO = 0.7f;

constexpr float TRUNK_DENSITY = 100.0f;
constexpr float LIMB_DENSITY = 1.0f;
constexpr float RESTITUTION = 0.2f;

constexpr double FOREARM_DROP = 76.8;                 // forearm origin below the upper arm's
constexpr double WRIST_DROP = 72.0 * Hero::ARM_SCALE; // fist centre below the forearm's origin

constexpr platform::FixtureDef TRUNK{.density = TRUNK_DENSITY, .restitution = RESTITUTION,
                                     .categoryBits = DEFAULT_CATEGORY, .maskBits = TRUNK_MASK};
constexpr platform::FixtureDef LIMB{.density = LIMB_DENSITY, .restitution = RESTITUTION,
                                    .categoryBits = LIMB_CATEGORY, .maskBits = LIMB_MASK};
// The belly box weighs like the trunk but lies on the limbs' layer.
constexpr platform::FixtureDef BELLY_BOX{.density = TRUNK_DENSITY, .restitution = RESTITUTION,
                                         .categoryBits = LIMB_CATEGORY, .maskBits = LIMB_MASK};

std::unique_ptr<Properties> attachRecord(b2Fixture* fixture, bool Properties::*role)
{
    auto record = std::make_unique<Properties>();
    record.get()->*role = true;
    Properties::Attach(*fixture, record.get());
    return record;
}

} // namespace

void Hero::buildBodies(double x, double y)
{
    b2World* world = Utils::m_world;
    const Point trunk{x, y};
    const Point forearm{x, y + FOREARM_DROP};
    const Point fist{x, y + FOREARM_DROP + WRIST_DROP};

    bodyBody = createBody(world, {.type = b2_dynamicBody, .position = toMetres(trunk), .fixedRotation = true});
    bodyFixture = createFixture(*bodyBody, boxShape(32, 64), TRUNK);
    headFixture1 = createFixture(*bodyBody, circleShape(48, {29, -76}), TRUNK);
    headFixture2 = createFixture(*bodyBody, circleShape(24, {80, -66}), TRUNK);
    bellyFixture = createFixture(*bodyBody, circleShape(28, {30, 35}), TRUNK);
    brickFixture = createFixture(*bodyBody, boxShape(12, 6, {38, 60}), BELLY_BOX);
    headProperties1_ = attachRecord(headFixture1, &Properties::isHead);
    headProperties2_ = attachRecord(headFixture2, &Properties::isHead);
    bellyProperties_ = attachRecord(brickFixture, &Properties::isBelly);

    arm1Body = createBody(world, {.type = b2_dynamicBody, .position = toMetres(trunk)});
    arm1Fixture = createFixture(*arm1Body, boxShape(16 * ARM_SCALE, 48 * ARM_SCALE, {0, 24 * ARM_SCALE}), LIMB);
    revoluteJointsArray[0] = createRevoluteJoint(world, *arm1Body, *bodyBody,
                                                 {.anchor = toMetres(trunk), .enableLimit = true,
                                                  .lowerAngle = static_cast<float>(-PI / 4.0),
                                                  .upperAngle = static_cast<float>(PI)});

    arm2Body = createBody(world, {.type = b2_dynamicBody, .position = toMetres(forearm)});
    arm2Fixture = createFixture(*arm2Body, boxShape(14 * ARM_SCALE, 40 * ARM_SCALE, {0, 24 * ARM_SCALE}), LIMB);
    // The knob rides on the street while the monster walks: without friction the street
    // does not drag the arm back.
    elbowFixture = createFixture(*arm2Body, circleShape(22 * ARM_SCALE),
                                 {.density = LIMB_DENSITY, .friction = 0.0f, .restitution = 0.5f,
                                  .categoryBits = LIMB_CATEGORY, .maskBits = EVERYTHING});
    elbowProperties_ = attachRecord(elbowFixture, &Properties::isFist);
    revoluteJointsArray[1] = createRevoluteJoint(world, *arm2Body, *arm1Body,
                                                 {.anchor = toMetres(forearm), .enableLimit = true,
                                                  .lowerAngle = static_cast<float>(PI / 8.0),
                                                  .upperAngle = static_cast<float>(PI / 2.0 + PI / 5.0)});

    fistBody = createBody(world, {.type = b2_dynamicBody, .position = toMetres(fist), .fixedRotation = true});
    fistFixture = createFixture(*fistBody, circleShape(24 * ARM_SCALE),
                                {.density = LIMB_DENSITY, .restitution = 0.6f, .categoryBits = LIMB_CATEGORY,
                                 .maskBits = LIMB_MASK});
    fistProperties_ = attachRecord(fistFixture, &Properties::isFist);
    // Limits stored but off: the fist hangs free of the forearm.
    revoluteJointsArray[2] = createRevoluteJoint(world, *fistBody, *arm2Body,
                                                 {.anchor = toMetres(fist),
                                                  .lowerAngle = static_cast<float>(-150.0 / DEGREES),
                                                  .upperAngle = static_cast<float>(-90.0 / DEGREES)});

    fistCollisionBody = createBody(world, {.type = b2_staticBody, .position = toMetres(fist), .fixedRotation = true});
    fistCollisionFixture = createFixture(*fistCollisionBody, circleShape(12 * ARM_SCALE),
                                         {.restitution = 0.6f, .categoryBits = 0, .maskBits = 0});

    b2Body* ground = level->levelPhysics ? level->levelPhysics->groundBody : nullptr;
    if (ground != nullptr) {
        b2MouseJointDef pull =
            platform::mouseJointDef(ground, fistBody, fistBody->GetPosition(), 300.0f * fistBody->GetMass());
        // The spring's 5 Hz and 0.7 are taken over everything the fist hauls, the whole arm:
        // over the fist alone it is too soft to hold the resting fist up against the street
        // under the elbow knob, and the arm sinks to its backward limit.
        const float hauled = fistBody->GetMass() + arm2Body->GetMass() + arm1Body->GetMass();
        const float omega = 2.0f * b2_pi * MOUSE_FREQUENCY;
        pull.stiffness = hauled * omega * omega;
        pull.damping = 2.0f * hauled * MOUSE_DAMPING_RATIO * omega;
        mouseJoint = platform::createJoint(world, pull);
    }

    if (level->levelPhysics) {
        platform::JointDestructionListener& joints = level->levelPhysics->jointListener;
        joints.watch(mouseJoint, &mouseJoint);
        for (b2RevoluteJoint*& joint : revoluteJointsArray) {
            joints.watch(joint, &joint);
        }
    }
}

void Hero::destroyBodies()
{
    b2World* world = Utils::m_world;
    platform::JointDestructionListener* joints = level->levelPhysics ? &level->levelPhysics->jointListener : nullptr;
    if (joints != nullptr) {
        joints->forget(&mouseJoint);
        for (b2RevoluteJoint*& joint : revoluteJointsArray) {
            joints->forget(&joint);
        }
    }
    platform::destroyJoint(world, mouseJoint);
    for (b2RevoluteJoint*& joint : revoluteJointsArray) {
        platform::destroyJoint(world, joint);
    }
    for (b2Body** body : {&fistBody, &fistCollisionBody, &arm2Body, &arm1Body, &bodyBody}) {
        platform::destroyBody(world, *body);
    }
    bodyFixture = headFixture1 = headFixture2 = bellyFixture = brickFixture = nullptr;
    arm1Fixture = arm2Fixture = elbowFixture = fistFixture = fistCollisionFixture = nullptr;
    headProperties1_.reset();
    headProperties2_.reset();
    bellyProperties_.reset();
    elbowProperties_.reset();
    fistProperties_.reset();
}

} // namespace quakemor
