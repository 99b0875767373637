#include "entities/Hero.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_revolute_joint.h>
#include <box2d/b2_world.h>

#include "SoundSystem.h"
#include "Utils.h"
#include "entities/AnimationManager.h"
#include "entities/HeroLooks.h"
#include "entities/ThunderRay.h"
#include "game_utils/GameSlot.h"
#include "game_utils/SaveManager.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/buildings/Properties.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/physics/FixtureBox.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {

using platform::ArtCatalogue;
using platform::boxShape;
using platform::circleShape;
using platform::ClipPtr;
using platform::createBody;
using platform::createFixture;
using platform::createRevoluteJoint;
using platform::Point;
using platform::toMetres;
using platform::toPixels;
using State = AnimationManager;

constexpr double PI = std::numbers::pi;
constexpr double DEGREES = 180.0 / PI;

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

constexpr double WALK_LINE = 224.0;
constexpr double WALK_RISE = 8.0;
constexpr double WALK_WAVE = 32.0;
constexpr double MAX_LAG = 80.0; // never more than this behind the farthest x

constexpr double FIST_REST_X = 72.0;
constexpr double FIST_REST_Y = 16.0;
constexpr float PULL_FORCE = 100000.0f;
constexpr float DEAD_PULL_FORCE = 100.0f;
constexpr double DEAD_FIST_AHEAD = 96.0;

constexpr int FIRST_ROAR_UPDATE = 8;
constexpr int ROAR_LAST_FRAME = 35;
constexpr int POSE_STANDING = 1;
constexpr int POSE_DEFEAT = 2;
constexpr int POSE_ROAR = 3;
constexpr int CHANGE_HOLD = 5; // the change animation holds here until the power takes over
constexpr int CHANGE_AFTER = 6;
constexpr int CHANGE_END = 10;

constexpr int DEATH_STEPS = 20; // the flag rises after twice this many updates
constexpr double RAGE_DECAY = 0.998;
constexpr double RAGE_FLOOR = 0.5;
constexpr double BULLET_FACTOR = 1.25;

constexpr double BIG_EXPLOSION_SPREAD = 64.0;
constexpr int THUNDER_BOLTS = 5;
constexpr double THUNDER_BOLT_STEP = 62.0;

constexpr Point EYE_AT{35.0, -98.0};
constexpr Point EYE_ORIGIN{49.0, -59.0}; // the pupil looks from here toward the fist

constexpr Point FIRE_MOUTH{72.0, -56.0};
constexpr double FIRE_SPEED = 18.0;
constexpr double FIRE_SWAY_STEP = 0.5;
constexpr double FIRE_SWAY = 2.0;
constexpr int FIRE_FIRST_UPDATE = 3; // fire clips from the update after this count
constexpr int FIRE_TRIES = 3;
constexpr int FIRE_START_FRAME = 3;

double draw() { return platform::Random::Next(); }

double spread(double around) { return around - BIG_EXPLOSION_SPREAD / 2.0 + BIG_EXPLOSION_SPREAD * draw(); }

std::unique_ptr<Properties> attachRecord(b2Fixture* fixture, bool Properties::*role)
{
    auto record = std::make_unique<Properties>();
    record.get()->*role = true;
    Properties::Attach(*fixture, record.get());
    return record;
}

ClipPtr child(const ClipPtr& clip, std::string_view name) { return clip ? clip->clip(name) : nullptr; }

void gotoAndStop(const ClipPtr& clip, int frame)
{
    if (clip) clip->gotoAndStop(frame);
}

void gotoAndPlay(const ClipPtr& clip, int frame)
{
    if (clip) clip->gotoAndPlay(frame);
}

int frameOf(const ClipPtr& clip) { return clip ? clip->currentFrame() : 0; }

void copyPlace(const ClipPtr& to, const ClipPtr& from)
{
    if (!to || !from) return;
    to->x = from->x;
    to->y = from->y;
    to->rotation = from->rotation;
}

} // namespace

Hero::Hero(Level& owner, double x, double y) : Entity(&owner, x, y)
{
    buildClips();
    buildBodies(x, y);
    buildRules();
    currentState = State::IsStandingState;
    standingAnimation();
    eyeYShift = 0.0;
    resetPower();
    maxXPos = x + MAX_LAG;
}

Hero::~Hero() { destroyHero(); }

// ------------------------------------------------------------------------------ construction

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

void Hero::buildBodies(double x, double y)
{
    b2World& world = *Utils::m_world;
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
        mouseJoint = static_cast<b2MouseJoint*>(world.CreateJoint(&pull));
    }

    if (level->levelPhysics) {
        platform::JointDestructionListener& joints = level->levelPhysics->jointListener;
        joints.watch(mouseJoint, &mouseJoint);
        for (b2RevoluteJoint*& joint : revoluteJointsArray) {
            joints.watch(joint, &joint);
        }
    }
}

void Hero::buildRules()
{
    animationManager = std::make_unique<AnimationManager>(*this);
    AnimationManager& rules = *animationManager;
    rules.setRule(State::IsStandingState, State::WalkAction, State::IsWalkingState);
    rules.setRule(State::IsWalkingState, State::StopAction, State::IsStandingState);
    rules.setRule(State::IsStandingState, State::RoarAction, State::IsRoaringState);
    rules.setRule(State::IsWalkingState, State::RoarAction, State::IsRoaringState);
    rules.setRule(State::IsRoaringState, State::TimeOutAction, State::IsStandingState);
    rules.setRule(State::IsStandingState, State::GameOverAction, State::IsGameOverState);
    rules.setRule(State::IsWalkingState, State::GameOverAction, State::IsGameOverState);
    rules.setRule(State::IsRoaringState, State::GameOverAction, State::IsGameOverState);
}

// ------------------------------------------------------------------------------ clips

platform::ClipPtr Hero::poses() const { return child(entitySprite, "gfxHandle"); }
platform::ClipPtr Hero::fistChange() const { return child(fistSprite, "gfxHandle"); }
platform::ClipPtr Hero::elbowLooks() const { return child(elbowSprite, "gfxHandle"); }
platform::ClipPtr Hero::elbowChange() const { return child(elbowLooks(), "gfxHandle"); }

void Hero::standingAnimation()
{
    gotoAndStop(poses(), POSE_STANDING);
    gotoAndPlay(runningAnimation(), 1);
}

void Hero::roarAnimation()
{
    SoundSystem::PlaySound("roar");
    gotoAndStop(poses(), POSE_ROAR);
    gotoAndPlay(runningAnimation(), 1);
}

// ------------------------------------------------------------------------------ frame update

void Hero::update()
{
    if (bodyBody == nullptr || level == nullptr) {
        return;
    }
    if (const auto hit = entitySprite->getChildByName("hit")) {
        hit->visible = false;
    }
    if (MEGA_FIRE_COUNTER > -1) {
        megaFireStep();
    }
    RAGE *= RAGE_DECAY;
    if (RAGE < RAGE_FLOOR) {
        RAGE = 0.0;
    }
    if (lastBrickDamages < BRICK_DAMAGE_COOLDOWN) {
        ++lastBrickDamages;
    }
    if (firstRoarDelay >= 0 && ++firstRoarDelay >= FIRST_ROAR_UPDATE) {
        firstRoarDelay = -1;
        animationManager->performAction(State::RoarAction);
    }
    if (currentState == State::IsGameOverState) {
        deathStep();
        return;
    }
    if (currentState == State::IsRoaringState && frameOf(runningAnimation()) == ROAR_LAST_FRAME) {
        animationManager->performAction(State::TimeOutAction);
    }
    if (CAST_THUNDER_FLAG) {
        castThunder();
    }
    if (lastHit < HIT_COOLDOWN) {
        ++lastHit;
    }
    runPower();
    bodyBody->SetAwake(true);
    walk();
    placeTrunk();
    pullFist();
    fistLastPosition = fistBody->GetPosition();
    elbowLastPosition = toMetres(platform::fixtureCentre(*elbowFixture));
}

void Hero::walk()
{
    const bool walking = level->rightPressed;
    if (walking && !FREEZE) {
        xVel += WALK_PUSH;
        animationManager->performAction(State::WalkAction);
    }
    xVel *= WALK_DAMPING;
    if (std::abs(xVel) < 1.0 && !walking) {
        xVel = 0.0;
        animationManager->performAction(State::StopAction);
    }
    bodyBody->SetLinearVelocity(
        b2Vec2(static_cast<float>(xVel / Utils::m_scale), static_cast<float>(yVel / Utils::m_scale)));
}

void Hero::placeTrunk()
{
    xPos = toPixels(bodyBody->GetPosition().x);
    yPos = WALK_LINE + std::abs(std::sin(xPos / WALK_WAVE) * WALK_RISE);
    maxXPos = std::max(maxXPos, xPos);
    if (xPos < maxXPos - MAX_LAG) {
        // The trunk keeps the speed the walk gave it for this frame's step.
        xPos = maxXPos - MAX_LAG;
        xVel = 0.0;
    }
    if (FREEZE) {
        xVel = 0.0;
        yVel = 0.0;
        bodyBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        xPos = freezeAtX;
    }
    bodyBody->SetTransform(toMetres(Point{xPos, yPos}), 0.0f);
}

void Hero::pullFist()
{
    if (mouseJoint == nullptr) {
        return;
    }
    mouseJoint->SetMaxForce(PULL_FORCE);
    if (FIST_STATE == 0) {
        mouseJoint->SetTarget(toMetres(Point{xPos + FIST_REST_X, yPos + FIST_REST_Y}));
        ++fist_punch_counter_2;
        return;
    }
    mouseJoint->SetTarget(toMetres(Point{punch_target_x, punch_target_y}));
    if (++fist_punch_counter_1 >= PUNCH_UPDATES) {
        FIST_STATE = 0;
        fist_punch_counter_2 = 0;
    }
}

void Hero::punch(double x, double y)
{
    if (FIST_STATE != 0 || fist_punch_counter_2 <= REST_BEFORE_PUNCH) {
        return;
    }
    FIST_STATE = 1;
    fist_punch_counter_1 = 0;
    if (!(x > xPos + MIN_PUNCH_AHEAD)) {
        x = xPos + MIN_PUNCH_AHEAD;
    }
    punch_target_x = x;
    punch_target_y = y;
}

void Hero::freeze(double x)
{
    FREEZE = true;
    xVel = 0.0;
    yVel = 0.0;
    freezeAtX = x;
}

// ------------------------------------------------------------------------------ hits and powers

void Hero::hitBrick(const b2Vec2&, double impulse, int x, int y)
{
    if (impulse < MIN_HIT_IMPULSE || lastHit < HIT_COOLDOWN || level == nullptr) {
        return;
    }
    lastHit = 0;
    ExplosionsManager* explosions = level->explosionsManager.get();
    ParticlesManager* particles = level->particlesManager.get();
    if (explosions == nullptr || particles == nullptr) {
        return;
    }
    if (CURRENT_POWER == POWER_BOMB) {
        explosions->createPowerBombExplosion(x, y);
        particles->createSmallTntFireParticles(x, y);
        // Each point's x is drawn before its y, and the delay last.
        const double firstX = spread(x);
        const double firstY = spread(y);
        particles->createBigExplosion(firstX, firstY, 0);
        const double secondX = spread(x);
        const double secondY = spread(y);
        particles->createBigExplosion(secondX, secondY, static_cast<int>(5.0 + 5.0 * draw()));
        const double thirdX = spread(x);
        const double thirdY = spread(y);
        particles->createBigExplosion(thirdX, thirdY, static_cast<int>(10.0 + 10.0 * draw()));
        return;
    }
    if (CURRENT_POWER == POWER_THUNDER) {
        explosions->createBrickExplosion(impulse, x, y, 2);
        const Point brick{static_cast<double>(x), static_cast<double>(y)};
        const Point fist = toPixels(fistBody->GetPosition());
        const Point elbow = platform::fixtureCentre(*elbowFixture);
        const double toFist = std::hypot(fist.x - brick.x, fist.y - brick.y);
        const double toElbow = std::hypot(elbow.x - brick.x, elbow.y - brick.y);
        if (toFist < toElbow) {
            // Along the forearm as it lay at the end of the last update.
            b2Vec2 direction = fistLastPosition - elbowLastPosition;
            if (direction.Normalize() < b2_epsilon) {
                direction.Set(1.0f, 0.0f);
            }
            thunder_p1 = fistBody->GetPosition();
            thunder_p2 = thunder_p1 + toMetres(THUNDER_REACH) * direction;
            CAST_THUNDER_FLAG = true;
        } else {
            explosions->createBrickExplosion(impulse, x, y, 2);
            particles->createSmallTntFireParticles(x, y);
            particles->pushParticle(ArtCatalogue::Create("ExplosionParticleSprite"), x, y, 0, 0, 0);
        }
        return;
    }
    // No power, or the magnet, whose work is on the bullets.
    if (100.0 * draw() > 50.0) {
        explosions->createBrickExplosion(impulse, x, y, 1);
    } else {
        explosions->createBrickExplosion(impulse, x, y, 2);
        const double bigX = spread(x);
        const double bigY = spread(y);
        particles->createBigExplosion(bigX, bigY, 0);
        SoundSystem::PlaySound("explosionBig");
    }
}

void Hero::castThunder()
{
    SoundSystem::PlaySound("thunder");
    CAST_THUNDER_FLAG = false;
    affectedByLaser.clear();
    firstPoint = {0.0, 0.0};
    lastPoint = {0.0, 0.0};
    if (Utils::m_world == nullptr) {
        return;
    }
    for (const ThunderRay::Report& report : ThunderRay::Cast(*Utils::m_world, thunder_p1, thunder_p2)) {
        b2Body* body = report.fixture->GetBody();
        if (std::find(affectedByLaser.begin(), affectedByLaser.end(), body) == affectedByLaser.end()) {
            affectedByLaser.push_back(body);
            firstPoint = toPixels(report.point);
        } else {
            lastPoint = toPixels(report.point);
        }
        level->fetchAndFlagTheBrickForDestruction(report.fixture);
    }
    const b2Vec2 along = thunder_p2 - thunder_p1;
    angleBetween = std::atan2(along.y, along.x);
    if (!level->particlesManager) {
        return;
    }
    for (int k = 0; k < THUNDER_BOLTS; ++k) {
        ClipPtr bolt = ArtCatalogue::Create("ThunderParticleSprite");
        bolt->rotation = angleBetween * DEGREES;
        const double reach = k * THUNDER_BOLT_STEP;
        level->particlesManager->pushParticle(bolt, firstPoint.x + reach * std::cos(angleBetween),
                                              firstPoint.y + reach * std::sin(angleBetween), 0, 0, 0);
    }
}

void Hero::setPower(int power)
{
    if (power < POWER_BOMB || power > POWER_MAGNET || animationManager == nullptr) {
        return;
    }
    animationManager->performAction(State::RoarAction);
    POWER_CHANGING = true;
    POWER_TO_ADD = power;
    gotoAndPlay(fistChange(), 1);
    gotoAndPlay(elbowChange(), 1);
}

void Hero::setPowerFrame(int frame)
{
    gotoAndStop(fistSprite, frame);
    gotoAndStop(elbowLooks(), frame);
}

void Hero::runPower()
{
    if (POWER_CHANGING && frameOf(fistChange()) == CHANGE_HOLD && frameOf(elbowChange()) == CHANGE_HOLD) {
        gotoAndPlay(fistChange(), CHANGE_AFTER);
        gotoAndPlay(elbowChange(), CHANGE_AFTER);
        POWER_CHANGING = false;
        CURRENT_POWER = POWER_TO_ADD;
        setPowerFrame(CURRENT_POWER);
        POWER_TIMER = CURRENT_POWER == POWER_MAGNET ? MAGNET_UPDATES : POWER_UPDATES;
    }
    if (POWER_TIMER <= 0) {
        return;
    }
    --POWER_TIMER;
    if (POWER_TIMER <= BLINK_UPDATES && ++POWER_COUNTER > 2) {
        POWER_COUNTER = 0;
        setPowerFrame(frameOf(fistSprite) == 1 ? CURRENT_POWER : 1);
    }
    if (POWER_TIMER == 0) {
        endPowerInForce();
    }
}

void Hero::endPowerInForce()
{
    if (!POWER_CHANGING) {
        resetPower();
        return;
    }
    // A new power is changing in (a paid use or a picked item): only the old one ends, and
    // the change runs on to give the new one.
    setPowerFrame(1);
    CURRENT_POWER = POWER_NONE;
    POWER_TIMER = 0;
    POWER_COUNTER = 0;
}

void Hero::resetPower()
{
    gotoAndStop(fistSprite, 1);
    gotoAndStop(fistChange(), 1);
    gotoAndStop(elbowLooks(), 1);
    gotoAndStop(elbowChange(), 1);
    CURRENT_POWER = POWER_NONE;
    POWER_TIMER = 0;
    POWER_COUNTER = 0;
    POWER_CHANGING = false;
}

// ------------------------------------------------------------------------------ energy and death

void Hero::addEnergy(double amount)
{
    if (ENERGY <= 0.0) {
        return;
    }
    if (amount < 0.0) {
        SoundSystem::PlaySound("hurt");
    }
    ENERGY += amount;
    RAGE += std::abs(amount);
    if (ENERGY <= 0.0 && animationManager) {
        animationManager->performAction(State::GameOverAction);
    }
    ENERGY = std::clamp(ENERGY, 0.0, MAX_ENERGY);
}

void Hero::inflictDamages(double damage)
{
    addEnergy(-BULLET_FACTOR * damage);
    if (const auto hit = entitySprite ? entitySprite->getChildByName("hit") : nullptr) {
        hit->visible = true;
    }
}

void Hero::inflictBrickDamages(double amount)
{
    if (lastBrickDamages < BRICK_DAMAGE_COOLDOWN) {
        return;
    }
    lastBrickDamages = 0;
    addEnergy(-amount);
}

void Hero::gameOverAnimation()
{
    SoundSystem::PlaySound("defeat");
    gotoAndStop(poses(), POSE_DEFEAT);
    gotoAndPlay(runningAnimation(), 1);
    gameOverCounter1 = 0;
    gameOverCounter2 = 0;
    if (bodyBody != nullptr) {
        bodyBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    }
    if (level != nullptr && level->camera) {
        level->camera->horShake();
    }
}

void Hero::deathStep()
{
    if (gameOverCounter2 < DEATH_STEPS && ++gameOverCounter1 > 1) {
        gameOverCounter1 = 0;
        if (++gameOverCounter2 == DEATH_STEPS) {
            if (level->camera) {
                level->camera->stopShake = true;
            }
            level->GAME_OVER_FLAG = true;
        }
    }
    bodyBody->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
    if (mouseJoint != nullptr) {
        mouseJoint->SetMaxForce(DEAD_PULL_FORCE);
        mouseJoint->SetTarget(toMetres(Point{xPos + DEAD_FIST_AHEAD, yPos}));
    }
}

// ------------------------------------------------------------------------------ mega fire

void Hero::megaFire()
{
    if (level != nullptr && level->enemyBulletsManager) {
        level->enemyBulletsManager->setEnemyBulletsDead();
    }
    MEGA_FIRE_COUNTER = 0;
    SoundSystem::PlaySound("roar");
    // The roar art without the roar state: the next state hook replaces it.
    gotoAndStop(poses(), POSE_ROAR);
    gotoAndPlay(runningAnimation(), 1);
}

void Hero::megaFireStep()
{
    ParticlesManager* particles = level->particlesManager.get();
    if (MEGA_FIRE_COUNTER > FIRE_FIRST_UPDATE) {
        for (int i = 0; i < FIRE_TRIES; ++i) {
            ClipPtr fire = ArtCatalogue::Create(100.0 * draw() > 50.0 ? "MediumExplosionParticleSprite"
                                                                      : "ExplosionParticleSprite");
            fire->gotoAndPlay(FIRE_START_FRAME);
            if (100.0 * draw() > 50.0 && particles != nullptr) {
                particles->pushBackParticle(fire, xPos + FIRE_MOUTH.x, yPos + FIRE_MOUTH.y, FIRE_SPEED, _fire_y_vel,
                                            1.0);
            }
            if (go_down) {
                _fire_y_vel += FIRE_SWAY_STEP;
                if (_fire_y_vel >= FIRE_SWAY) go_down = false;
            } else {
                _fire_y_vel -= FIRE_SWAY_STEP;
                if (_fire_y_vel <= -FIRE_SWAY) go_down = true;
            }
        }
    }
    ++MEGA_FIRE_COUNTER;
    if (MEGA_FIRE_COUNTER == MEGA_FIRE_BLAST) {
        SoundSystem::PlaySound("thunder");
        if (particles != nullptr) {
            particles->pushParticle(ArtCatalogue::Create("FlashParticleSprite"), 0, 0, 0, 0, 0);
        }
        if (level->explosionsManager && fistBody != nullptr) {
            const Point fist = toPixels(fistBody->GetPosition());
            level->explosionsManager->createMissileExplosion(platform::truncateToInt(fist.x),
                                                             platform::truncateToInt(fist.y));
        }
        if (level->enemiesManager) {
            level->enemiesManager->hurtEnemies();
        }
    } else if (MEGA_FIRE_COUNTER >= MEGA_FIRE_UPDATES) {
        MEGA_FIRE_COUNTER = -1;
    }
    if (level->enemyBulletsManager) {
        level->enemyBulletsManager->setEnemyBulletsDead();
    }
}

// ------------------------------------------------------------------------------ drawing

void Hero::drawLimb(const platform::ClipPtr& clip, const b2Fixture* fixture, const b2Body* body,
                    const Camera& camera) const
{
    if (!clip) return;
    const Point centre = platform::fixtureCentre(*fixture);
    clip->x = centre.x - camera.x() - bodySprite->x;
    clip->y = centre.y - camera.y() - bodySprite->y;
    clip->rotation = body->GetAngle() * DEGREES;
}

void Hero::updateScreenPosition(const Camera& camera)
{
    if (!bodySprite || bodyBody == nullptr) {
        return;
    }
    bodySprite->x = platform::roundHalfUp(xPos - camera.x());
    bodySprite->y = platform::roundHalfUp(yPos - camera.y());

    drawLimb(arm1Sprite, arm1Fixture, arm1Body, camera);
    drawLimb(arm2Sprite, arm2Fixture, arm2Body, camera);
    drawLimb(fistSprite, fistFixture, fistBody, camera);
    if (fistSprite) {
        fistSprite->rotation = HeroLooks::FistRotation(arm2Body->GetAngle() * DEGREES);
    }

    if (Utils::world) {
        Utils::world->setChildIndex(bodySprite.get(), 0);
    }

    // The pupil follows the fist up and down, smoothed.
    const Point fist = toPixels(fistBody->GetPosition());
    const double dx = fist.x - (xPos + EYE_ORIGIN.x);
    const double dy = fist.y - (yPos + EYE_ORIGIN.y);
    const double length = std::hypot(dx, dy);
    const ClipPtr eye = child(entitySprite, "eye");
    if (length > 0.0) {
        eyeYShift += dy / length / 5.0;
        eyeYShift *= 0.98;
        if (const ClipPtr pupil = child(eye, "eye")) {
            pupil->y = HeroLooks::PupilY(eyeYShift);
        }
    }

    drawElbow(camera);
    drawEye();
    drawBackArm();

    if (fistCollisionBody != nullptr) {
        fistCollisionBody->SetTransform(fistBody->GetPosition(), 0.0f);
    }
}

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
    eye->x = EYE_AT.x + offset.x;
    eye->y = EYE_AT.y + offset.y;
}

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
    if (frameOf(_fistSprite) == POWER_MAGNET) {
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
        gotoAndStop(looks->clip("gfxHandle"), frameOf(elbowChange()));
    }
}

// ------------------------------------------------------------------------------ pause, skins, teardown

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
        if (change && frame != 1 && frame != CHANGE_HOLD && frame != CHANGE_END) {
            apply(change);
        }
    }
    if (frameOf(fistSprite) == POWER_MAGNET) {
        if (const ClipPtr magnet = fistSprite->clip("magnet")) {
            apply(magnet);
        }
    }
}

void Hero::changeSkin(int skin)
{
    skin = HeroLooks::ValidSkin(skin);
    if (bodySprite) {
        const HeroLooks::SkinClasses classes = HeroLooks::Skin(skin);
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
        bodySprite->removeAllChildren();
        for (const ClipPtr& clip : {entitySprite, fistSprite, arm2Sprite, elbowBackSprite, arm1Sprite, elbowSprite}) {
            bodySprite->addChild(clip);
        }
    }
    Utils::SKIN = skin;
    Utils::Slot.gameVariables[GameSlot::VARIABLE_CURRENT_SKIN] = skin;
    SaveManager::SaveGameVariables();
}

void Hero::destroyHero()
{
    if (level == nullptr) {
        return;
    }
    affectedByLaser.clear();
    thunder_p1.SetZero();
    thunder_p2.SetZero();
    fistLastPosition.SetZero();
    elbowLastPosition.SetZero();

    if (backArmSprite) {
        backArmSprite->removeAllChildren();
        backArmSprite->removeFromParent();
    }
    if (bodySprite) {
        bodySprite->removeAllChildren();
        bodySprite->removeFromParent();
    }

    if (animationManager) {
        animationManager->destroy();
    }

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
    level = nullptr;
}

} // namespace quakemor
