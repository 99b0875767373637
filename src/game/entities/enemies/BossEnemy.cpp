/*
 * Runs a boss that flies in from the right, then alternates laser volleys with launching a fly,
 * with a rest and a wait between attacks. update() drives it all: each state method ends by
 * clearing its own flag and setting the next one, and the attacks wait for set frames of the light
 * and tube clips, so playback is part of the timing. Hits are only noted by hurtBoss() and take
 * effect in the next update(), which lowers the energy and then picks the hull's frame. At zero
 * energy explodingFall() replaces the states until the boss has dropped out of view and the hero
 * is released.
 */
#include "entities/enemies/BossEnemy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "SoundSystem.h"
#include "Utils.h"
#include "entities/AnimationManager.h"
#include "entities/Hero.h"
#include "entities/enemies/EnemiesManager.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "entities/particles/ParticlesManager.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/buildings/Properties.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Random.h"
#include "platform/display/DisplayContainer.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

using platform::ArtCatalogue;
using platform::ClipPtr;

namespace {
constexpr double BODY_RADIUS = 25.0;
// Offset of the circle from the body's origin, which update() keeps at xPos, yPos.
constexpr double BODY_OFFSET_X = 26.0;
constexpr double BODY_OFFSET_Y = 62.0;
constexpr float BODY_DENSITY = 100.0f;
constexpr float BODY_RESTITUTION = 0.2f;

constexpr int WAIT_UPDATES = 10;
constexpr int REST_AFTER_LASER = 30;
constexpr int REST_AFTER_LAUNCH = 90;
constexpr double KNOCK = 8.0; // px to the right per hurt

// The light's and the tube's frames the attacks are timed on.
constexpr int LIGHT_VOLLEY = 10;
constexpr int LIGHT_END = 15;
constexpr int TUBE_START = 2;
constexpr int TUBE_LAUNCH = 17;

// Muzzle and tube mouth are measured from xPos, yPos, so shots follow the bobbing and the knocks.
constexpr double MUZZLE_X = 16.0;
constexpr double MUZZLE_Y = 64.0;
constexpr double TUBE_X = 56.0;
constexpr double TUBE_Y = 112.0;

constexpr int EXPLOSION_GAP = 5;     // updates between death explosions
constexpr int HANGING_EXPLOSIONS = 10; // it hangs in place for this many, then falls
constexpr double FALL_GRAVITY = 0.2;
constexpr double FALL_OUT_BELOW = 320.0; // px below the view's top
constexpr double BITS_FRICTION = 0.98;

double draw() { return platform::Random::Next(); }

ClipPtr childClip(const ClipPtr& parent, std::string_view name) { return parent ? parent->clip(name) : nullptr; }

int frameOf(const ClipPtr& clip) { return clip ? clip->currentFrame() : 0; }
} // namespace

BossEnemy::BossEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data)
    : Enemy(owner, x, y, std::move(data))
{
    entitySprite = ArtCatalogue::Create("BossEnemySprite");
    if (Utils::world) {
        Utils::world->addChild(entitySprite);
    }
    light = childClip(entitySprite, "light");
    tube = childClip(entitySprite, "tube");
    hull = childClip(entitySprite, "body");
    platformSprite = childClip(entitySprite, "platform");
    fire = childClip(entitySprite, "fire");
    shape = entitySprite->getChildByName("shape");
    // The light rests on its end frame until waiting() plays it from 1.
    if (light) light->gotoAndStop(LIGHT_END);
    if (tube) tube->gotoAndStop(1);
    if (hull) hull->gotoAndStop(1);
    if (shape) {
        shape->alpha = 0.0;
        shape->visible = false;
    }
}

// In a destructor this call reaches this class's own version, so the record and the part clips are
// released here too. The resets do nothing if it has run before.
BossEnemy::~BossEnemy() { destroyEnemy(); }

void BossEnemy::buildBody()
{
    createBody();
    if (body == nullptr) {
        return;
    }
    platform::FixtureDef definition;
    definition.density = BODY_DENSITY;
    definition.restitution = BODY_RESTITUTION;
    b2Fixture* fixture =
        platform::createFixture(*body, platform::circleShape(BODY_RADIUS, {BODY_OFFSET_X, BODY_OFFSET_Y}), definition);
    // The fixture gets only a raw pointer and the boss owns the record, so the record has to
    // outlive the fixture; destroyEnemy() keeps to that order.
    record_ = std::make_unique<Properties>();
    record_->isBoss = true;
    Properties::Attach(*fixture, record_.get());
    fixtures.push_back(fixture);
}

void BossEnemy::destroyEnemy()
{
    Enemy::destroyEnemy();
    record_.reset(); // after its fixture went with the body
    light.reset();
    tube.reset();
    hull.reset();
    platformSprite.reset();
    fire.reset();
    shape.reset();
}

// Several hits between two updates count as one.
void BossEnemy::hurtBoss() { hurtAsap = true; }

void BossEnemy::update()
{
    if (level == nullptr) {
        return;
    }
    // Cleared before the hurt is tried, so a hit that comes too soon after the last is dropped,
    // not kept for later.
    if (hurtAsap) {
        hurtAsap = false;
        applyHurt();
    }
    if (shape) {
        // Fades the hurt flash. A hurt sets alpha to 1 just above, so the same update shows 0.75,
        // the next ones 0.5, 0.25 and 0, and the fifth hides the shape.
        if (shape->alpha > 0.0) {
            shape->alpha -= 0.25;
        } else {
            shape->alpha = 0.0;
            shape->visible = false;
        }
    }
    // A lost level freezes it; the physics world may then push its body about.
    if (level->GAME_OVER_FLAG) {
        return;
    }
    if (!IS_GAME_OVER) {
        lastTimeHurt = std::min(lastTimeHurt + 1, HURT_GAP);
        if (energy == 1) {
            sinCounter += BOB_STEP;
            if (sinCounter > 2.0 * std::numbers::pi) sinCounter -= 2.0 * std::numbers::pi;
            // With one hurt left it bobs around its original height. The height is set outright,
            // so the swing cannot drift.
            yPos = originalYPos + BOB_REACH * std::sin(sinCounter);
        }
        stateStep();
    } else {
        explodingFall();
    }
    if (!IS_ENTERING_STATE) {
        // Pulls the boss back to its place by 1 px an update: a knock of 8 px is gone after eight
        // updates.
        xPos = xPos > staticXPos ? xPos - 1.0 : staticXPos;
    }
    xPos += xVel;
    yPos += yVel;
    xVel *= xFriction;
    yVel *= yFriction;
    if (body != nullptr) {
        // The body follows the position worked out here. Its speeds are zeroed so that a push from
        // a collision does not carry on.
        body->SetTransform(b2Vec2(platform::toMetres(xPos), platform::toMetres(yPos)), 0.0f);
        body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
        body->SetAngularVelocity(0.0f);
    }
    showHull();
}

void BossEnemy::showHull()
{
    // At one hurt left the hull keeps the look of two; at none it turns dead, after this
    // update's alive step.
    if (energy == 0) {
        if (hull) hull->gotoAndStop(4);
        IS_GAME_OVER = true;
    } else if (energy != 1 && hull) {
        // Full energy gives frame 1, one hurt frame 2, two or more frame 3. fireVolley() reads
        // this frame to choose its bullets.
        hull->gotoAndStop(std::clamp(MAX_ENERGY + 1 - energy, 1, 3));
    }
}

// Runs one state per update; a state entered here takes its first step in the next one.
void BossEnemy::stateStep()
{
    if (IS_ENTERING_STATE) {
        entering();
    } else if (IS_WAITING_STATE) {
        waiting();
    } else if (IS_SHOOTING_LASER_STATE) {
        shootingLaser();
    } else if (IS_SHOOTING_FLY_STATE) {
        shootingFly();
    } else if (IS_RESTING_STATE) {
        resting();
    }
}

void BossEnemy::entering()
{
    xVel = -1.0;
    if (!level->camera) {
        return;
    }
    // Home is taken from the camera on arrival and then kept as a fixed place in the level. Until
    // there is a camera the boss just keeps flying left.
    const double home = level->camera->x() + HOME_FROM_LEFT;
    if (xPos <= home) {
        xPos = home;
        xVel = 0.0;
        staticXPos = xPos;
        counter1 = 0;
        IS_ENTERING_STATE = false;
        IS_WAITING_STATE = true;
    }
}

void BossEnemy::waiting()
{
    // counter1 is never reset after the first wait, so every later wait lasts one update.
    ++counter1;
    // The first wait lets ten updates pass and attacks on the eleventh.
    if (counter1 <= WAIT_UPDATES) {
        return;
    }
    IS_WAITING_STATE = false;
    if (timeToShootFly) {
        IS_SHOOTING_FLY_STATE = true;
        if (tube) tube->gotoAndPlay(TUBE_START);
    } else {
        IS_SHOOTING_LASER_STATE = true;
        if (light) light->gotoAndPlay(1);
    }
}

// Both frame tests fail for a missing light, whose frame reads 0, so the light exists inside
// either branch.
void BossEnemy::shootingLaser()
{
    if (frameOf(light) == LIGHT_VOLLEY) {
        // Moves off the volley frame at once, or the next update could fire again.
        light->gotoAndPlay(LIGHT_VOLLEY + 1);
        ++counter2;
        SoundSystem::PlaySound("boss");
        fireVolley();
    }
    if (frameOf(light) == LIGHT_END) {
        // One run of the light is one volley. With amountToShoot at 2, the first end finds
        // counter2 at 1 and replays, the second finds 2 and goes to rest.
        if (counter2 < amountToShoot) {
            light->gotoAndPlay(1);
        } else {
            light->gotoAndStop(1);
            restingTime = REST_AFTER_LASER;
            counter2 = 0;
            timeToShootFly = true;
            IS_SHOOTING_LASER_STATE = false;
            IS_RESTING_STATE = true;
        }
    }
}

// The hull's frame decides, not the energy. It is updated at the end of update(), so a volley in
// the same update as the first hurt is still the single fast bullet.
void BossEnemy::fireVolley()
{
    if (!level->enemyBulletsManager) {
        return;
    }
    EnemyBulletsManager& bullets = *level->enemyBulletsManager;
    const double x = xPos + MUZZLE_X;
    const double y = yPos + MUZZLE_Y;
    // Unhurt it fires one fast bullet; once hurt, a slow pair weaving in mirror.
    if (frameOf(hull) == 1) {
        bullets.pushBullet(BulletKind::Boss, x, y, -4.0, 0.0, 1.0, 0, 0.0, "BossEnemy");
    } else {
        bullets.pushBullet(BulletKind::Boss, x, y, -2.0, 0.0, 1.0, 1, 0.0, "BossEnemy");
        bullets.pushBullet(BulletKind::Boss, x, y, -2.0, 0.0, 1.0, 2, 0.0, "BossEnemy");
    }
}

// Waits for the tube's launch frame, then sends out the fly and a puff of smoke from the same
// point.
void BossEnemy::shootingFly()
{
    if (frameOf(tube) != TUBE_LAUNCH) {
        return;
    }
    tube->gotoAndStop(1);
    SoundSystem::PlaySound("smallExplosion");
    const double x = xPos + TUBE_X;
    const double y = yPos + TUBE_Y;
    if (level->enemiesManager) {
        level->enemiesManager->createNewFly(x, y);
    }
    if (level->particlesManager) {
        level->particlesManager->pushParticle(ArtCatalogue::Create("SmokeParticleSprite80"), x, y, 0.0, 0.0,
                                              BITS_FRICTION);
    }
    restingTime = REST_AFTER_LAUNCH;
    // counter2 counts volleys and rest updates alike, so it must be zero at each handover.
    counter2 = 0;
    timeToShootFly = false;
    IS_SHOOTING_FLY_STATE = false;
    IS_RESTING_STATE = true;
}

void BossEnemy::resting()
{
    // Compared before counting: with restingTime at 30 the calls see 0 to 30 and stay, and the
    // 32nd sees 31 and ends the rest.
    const bool over = counter2 > restingTime;
    ++counter2;
    if (over) {
        counter2 = 0;
        IS_RESTING_STATE = false;
        IS_WAITING_STATE = true;
    }
}

void BossEnemy::applyHurt()
{
    // The counter stops once the boss is dead, so a dead boss is never hurt again.
    if (lastTimeHurt < HURT_GAP) {
        return;
    }
    lastTimeHurt = 0;
    energy = std::max(energy - 1, 0);
    SoundSystem::PlaySound("explosionBig");
    // Reached once, by the hurt that kills.
    if (energy == 0) {
        shedGlass();
    }
    if (shape) {
        shape->alpha = 1.0;
        shape->visible = true;
    }
    xPos += KNOCK;
}

void BossEnemy::shedGlass()
{
    if (!level->particlesManager) {
        return;
    }
    // With every draw at 0.5 this makes 12 bits on frame 2, without sideways speed and rising at 7
    // px an update; negative y is up.
    const int count = static_cast<int>(draw() * 4.0 + 10.0);
    for (int i = 0; i < count; ++i) {
        ClipPtr bit = ArtCatalogue::Create("GreenGlassParticleSprite");
        bit->gotoAndStop(1 + static_cast<int>(draw() * 3.0));
        const double x = xPos + draw() * 32.0;
        const double y = yPos + 32.0 + draw() * 48.0;
        const double xSpeed = draw() * 4.0 - 2.0;
        const double ySpeed = -(draw() * 2.0 + 6.0);
        level->particlesManager->pushParticle(bit, x, y, xSpeed, ySpeed, BITS_FRICTION);
    }
}

// Sets off an explosion every fifth update. From zeroed counters the eleventh comes on update 55,
// and the fall starts in that same update.
void BossEnemy::explodingFall()
{
    ++counter3;
    if (counter3 == EXPLOSION_GAP) {
        counter3 = 0;
        ++counter4;
        const double px = xPos + draw() * 80.0;
        const double py = yPos + draw() * 144.0;
        // Thrown away from a point above and left of the hull, so always down and to the right.
        const double dx = px - (xPos - 40.0);
        const double dy = py - (yPos - 64.0);
        // The point lies at least 40 px right of and 64 px below the centre of the throw, so the
        // length is never zero. Dividing by it gives each explosion a speed of 4.
        const double length = std::hypot(dx, dy);
        if (level->particlesManager) {
            level->particlesManager->pushParticle(ArtCatalogue::Create("ExplosionParticleSprite"), px, py,
                                                  4.0 * dx / length, 4.0 * dy / length, BITS_FRICTION);
        }
        SoundSystem::PlaySound("explosion");
    }
    if (counter4 <= HANGING_EXPLOSIONS) {
        // Also cancels the leftward speed of a boss killed while still flying in.
        xVel = 0.0;
        yVel = 0.0;
    } else {
        yVel += FALL_GRAVITY;
    }
    if (level->camera && yPos > level->camera->y() + FALL_OUT_BELOW) {
        // Nothing is torn down here, the flag is only raised. The hero is unfrozen and roars at
        // this point, not at the killing hurt.
        destroy = true;
        if (level->hero) {
            level->hero->FREEZE = false;
            if (level->hero->animationManager) {
                level->hero->animationManager->performAction(AnimationManager::RoarAction);
            }
        }
    }
}

void BossEnemy::stopSprite() { setAnimationsRunning(false); }

void BossEnemy::playSprite() { setAnimationsRunning(true); }

// The light and the tube resting on a frame their attack waits for are left as they are.
void BossEnemy::setAnimationsRunning(bool running)
{
    // Playing a light that rests on its volley frame would carry it past before shootingLaser()
    // has seen it, and the volley would be lost. The hull is left out because its frames are
    // looks, not an animation.
    const int lightFrame = frameOf(light);
    const int tubeFrame = frameOf(tube);
    const bool lightMoves = lightFrame != 1 && lightFrame != LIGHT_VOLLEY && lightFrame != LIGHT_END;
    const bool tubeMoves = tubeFrame != 1 && tubeFrame != TUBE_LAUNCH;
    for (const ClipPtr& clip : {lightMoves ? light : nullptr, tubeMoves ? tube : nullptr, platformSprite, fire}) {
        if (!clip) continue;
        if (running) {
            clip->play();
        } else {
            clip->stop();
        }
    }
}

} // namespace quakemor
