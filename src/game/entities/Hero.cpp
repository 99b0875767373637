/*
 * Advances the player's monster once per update: counters and state changes first, then power,
 * walk, trunk placement and the pull on the fist. The result is left in Box2D as a velocity, a
 * transform and a mouse joint target for the next physics step to work out. Calls such as punch,
 * hitBrick, setPower and megaFire mostly store state that later updates consume. Energy changes
 * pass through addEnergy, which asks the state table for game over; after that the walk, the
 * powers and the punches stand still and deathStep takes their place.
 */
#include "entities/Hero.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_mouse_joint.h>
#include <box2d/b2_world.h>

#include "SoundSystem.h"
#include "Utils.h"
#include "entities/AnimationManager.h"
#include "entities/HeroClips.h"
#include "entities/ThunderRay.h"
#include "entities/enemies/EnemiesManager.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "entities/particles/ParticlesManager.h"
#include "game_utils/GameSlot.h"
#include "game_utils/SaveManager.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/LevelData.h"
#include "levels/LevelPhysics.h"
#include "levels/buildings/Properties.h"
#include "levels/destructions/ExplosionsManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/physics/FixtureBox.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {

using namespace hero_clips;
using platform::ArtCatalogue;
using platform::Point;
using platform::toMetres;
using platform::toPixels;
using State = AnimationManager;

// The trunk is not held up by the ground: its height is computed from x as 224 plus up to 8 px. At
// x = 0 it is 224, at x of about 50 (a quarter wave) it is 232, and the bob repeats about every
// 100 px.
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

constexpr int DEATH_STEPS = 20; // the flag rises after twice this many updates
constexpr double RAGE_DECAY = 0.998;
constexpr double RAGE_FLOOR = 0.5;
constexpr double BULLET_FACTOR = 1.25;

constexpr double BIG_EXPLOSION_SPREAD = 64.0;
constexpr int THUNDER_BOLTS = 5;
constexpr double THUNDER_BOLT_STEP = 62.0;

constexpr Point FIRE_MOUTH{72.0, -56.0};
constexpr double FIRE_SPEED = 18.0;
constexpr double FIRE_SWAY_STEP = 0.5;
constexpr double FIRE_SWAY = 2.0;
constexpr int FIRE_FIRST_UPDATE = 3; // fire clips from the update after this count
constexpr int FIRE_TRIES = 3;
constexpr int FIRE_START_FRAME = 3;

double draw() { return platform::Random::Next(); }

// Gives a point within 32 px either side of the centre: for 200, a draw of 0 gives 168 and a draw
// of 0.5 gives 200.
double spread(double around) { return around - BIG_EXPLOSION_SPREAD / 2.0 + BIG_EXPLOSION_SPREAD * draw(); }

} // namespace

// The order matters: resetPower needs the clips, and buildBodies needs the level's physics world.
// The starting state is set by hand because no action leads into it from nothing.
Hero::Hero(Level& owner, double x, double y) : Entity(&owner, x, y)
{
    buildClips();
    buildBodies(x, y);
    buildRules();
    currentState = State::IsStandingState;
    standingAnimation();
    eyeYShift = 0.0;
    resetPower();
    // Starting the mark 80 px ahead makes the start point itself the first left limit. Built at
    // 100, the mark is 180 and the limit 100; the limit begins to move only once the monster
    // passes 180.
    maxXPos = x + MAX_LAG;
}

Hero::~Hero() { destroyHero(); }

// ------------------------------------------------------------------------------ construction
// The bodies are built in HeroBody.cpp, the clips in HeroDrawing.cpp.

void Hero::buildRules()
{
    // The table has no rule out of game over, so death is final. A roar ends in standing even when
    // it began in walking; a walk switch still held then brings walking back through WalkAction.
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

// ------------------------------------------------------------------------------ frame update

void Hero::update()
{
    // After destroyHero both handles are null, so a late update does nothing.
    if (bodyBody == nullptr || level == nullptr) {
        return;
    }
    // inflictDamages shows this clip and the next update hides it, so the hit flash lasts from the
    // hit to the following update.
    if (const auto hit = entitySprite->getChildByName("hit")) {
        hit->visible = false;
    }
    if (MEGA_FIRE_COUNTER > -1) {
        megaFireStep();
    }
    // Rage fades slowly: 10 points take about 1500 updates to fall below 0.5, where they are cut
    // to zero instead of shrinking without end.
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
    // Everything below stops at death: lastHit no longer counts up, so at most one more brick hit
    // is accepted, and a power's timer and a pending thunder ray stay as they are.
    if (currentState == State::IsGameOverState) {
        deathStep();
        return;
    }
    // This comes before walk, so the standing state is back in time for a WalkAction in the same
    // update.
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
    // Box2D puts a resting body to sleep, and setting a zero velocity does not wake it.
    bodyBody->SetAwake(true);
    walk();
    placeTrunk();
    pullFist();
    // Saved last, so that a brick hit in the coming physics step finds the forearm as it lay
    // before the collision moved it.
    fistLastPosition = fistBody->GetPosition();
    elbowLastPosition = toMetres(platform::fixtureCentre(*elbowFixture));
}

// With the switch held, speed settles where push and damping balance: (v + 9) * 0.89 = v, about 73
// px/s. Once released it takes some 37 updates to drop below 1 and be cut to zero. The push does
// not look at the animation state, so a roaring monster keeps moving.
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

// Overrides the position the physics step produced, so collisions cannot lift or sink the trunk.
// SetTransform is refused while the world is stepping, so update must run between steps. It
// follows walk so that a freeze can cancel the velocity just set, and precedes pullFist, whose
// rest target hangs on xPos.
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

// Counts both halves of the punch cycle. A target is held for 5 updates, then more than 5 updates
// at rest must pass before punch accepts another, so punches start at least 11 updates apart.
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
    // A target beyond float range would turn the arm's bodies into NaN for the rest of the
    // level: only a finite point inside the level's bounds reaches the physics.
    if (!std::isfinite(x) || !std::isfinite(y)) {
        return;
    }
    if (level != nullptr && level->levelData) {
        const LevelData& bounds = *level->levelData;
        // std::clamp is undefined when the lower bound exceeds the upper; the std::max keeps the
        // range valid, if empty, for such level data.
        x = std::clamp(x, bounds.START_X, std::max(bounds.START_X, bounds.END_X));
        y = std::clamp(y, bounds.START_Y, std::max(bounds.START_Y, static_cast<double>(bounds.END_Y)));
    }
    FIST_STATE = 1;
    fist_punch_counter_1 = 0;
    // A tap too near or behind the monster still strikes forward: at xPos 500, a tap at 600
    // becomes 700.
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
    // The cooldown starts here, so a hit is spent even when the managers are absent. An impulse of
    // exactly 25 counts.
    lastHit = 0;
    ExplosionsManager* explosions = level->explosionsManager.get();
    ParticlesManager* particles = level->particlesManager.get();
    if (explosions == nullptr || particles == nullptr) {
        return;
    }
    if (CURRENT_POWER == POWER_BOMB) {
        explosions->createPowerBombExplosion(x, y);
        particles->createSmallTntFireParticles(x, y);
        particles->createBigExplosionBurst(x, y, -BIG_EXPLOSION_SPREAD / 2.0, BIG_EXPLOSION_SPREAD, 5);
        return;
    }
    if (CURRENT_POWER == POWER_THUNDER) {
        explosions->createBrickExplosion(impulse, x, y, 2);
        const Point brick{static_cast<double>(x), static_cast<double>(y)};
        const Point fist = toPixels(fistBody->GetPosition());
        const Point elbow = platform::fixtureCentre(*elbowFixture);
        const double toFist = std::hypot(fist.x - brick.x, fist.y - brick.y);
        const double toElbow = std::hypot(elbow.x - brick.x, elbow.y - brick.y);
        // Only a hit nearer the fist casts the ray; one nearer the elbow knob, or at equal
        // distance, gets explosions and a particle instead.
        if (toFist < toElbow) {
            // Along the forearm as it lay at the end of the last update.
            b2Vec2 direction = fistLastPosition - elbowLastPosition;
            // Normalize returns 0 and leaves the vector unchanged when it is too short, as it is
            // before the first full update, when both saved points are zero. The ray then goes
            // right.
            if (direction.Normalize() < b2_epsilon) {
                direction.Set(1.0f, 0.0f);
            }
            thunder_p1 = fistBody->GetPosition();
            thunder_p2 = thunder_p1 + toMetres(THUNDER_REACH) * direction;
            // The hit arrives inside the physics step, so only the ray's ends are stored; update
            // casts it afterwards.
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
    // The list holds raw body pointers, which may be stale after bricks are destroyed, so none may
    // carry over to a new ray.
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
    // Bolts sit 0, 62, 124, 186 and 248 px from firstPoint along the ray.
    for (int k = 0; k < THUNDER_BOLTS; ++k) {
        ClipPtr bolt = ArtCatalogue::Create("ThunderParticleSprite");
        bolt->rotation = angleBetween * DEGREES;
        const double reach = k * THUNDER_BOLT_STEP;
        level->particlesManager->pushParticle(bolt, firstPoint.x + reach * std::cos(angleBetween),
                                              firstPoint.y + reach * std::sin(angleBetween), 0, 0, 0);
    }
}

// Only begins the change: the power takes effect when runPower finds both change clips on their
// hold frame in the same update. A second call before that restarts the clips and replaces the
// pending power.
void Hero::setPower(Power power)
{
    if ((power != POWER_BOMB && power != POWER_THUNDER && power != POWER_MAGNET) || animationManager == nullptr) {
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
        setPowerFrame(frameOf(CURRENT_POWER));
        // Overwrites any time left of the old power instead of adding to it. The countdown below
        // runs in this same update, so 300 is already 299 on return.
        POWER_TIMER = CURRENT_POWER == POWER_MAGNET ? MAGNET_UPDATES : POWER_UPDATES;
    }
    if (POWER_TIMER <= 0) {
        return;
    }
    --POWER_TIMER;
    // For the last 90 updates the look flips every third update between the plain frame and the
    // power's. Counting from zero, the first flips come with 88, 85 and 82 updates left.
    if (POWER_TIMER <= BLINK_UPDATES && ++POWER_COUNTER > 2) {
        POWER_COUNTER = 0;
        setPowerFrame(frameOf(fistSprite) == 1 ? frameOf(CURRENT_POWER) : 1);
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

// Also drops a change under way; POWER_TO_ADD may keep its old value, since it is read only while
// POWER_CHANGING is set.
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
    // The pose is chosen first because runningAnimation looks up the animation inside the pose now
    // showing.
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

// The second counter moves every other update, so GAME_OVER_FLAG rises on the 40th and is raised
// once. The weak pull toward a point ahead lets the arm go limp.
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

// Runs 30 times after megaFire. The count is tested before it is raised, so flames start on the
// 5th run; the blast that hurts enemies comes on the 15th. Enemy bullets are cleared on each run,
// and death does not interrupt it.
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
            // The sway moves on each try, even when no flame is pushed: 0.5, 1.0, 1.5, 2.0, then
            // back down to -2.0. It is not reset between fires.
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

// ------------------------------------------------------------------------------ teardown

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

    destroyBodies();
    level = nullptr;
}

} // namespace quakemor
