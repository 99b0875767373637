/*
 * Turns a kind's table into a working enemy: clip, fixtures, shots, and the effects of being hit
 * and blown up. update() runs the base first, so smoke, burst and hit sprite follow the position
 * of the current update. Shots requested through the shoot methods end in fire(), either at once
 * or through a burst that runBurst counts out over later updates. fallingAnimation hands the body
 * to the physics engine and throws debris; explodingAnimation breaks the clip in two and notifies
 * the explosions and items managers. Managers are tested before use, so effects drop out where one
 * is absent.
 */
#include "entities/enemies/PlacedEnemy.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Utils.h"
#include "entities/AnimationManager.h"
#include "entities/enemies/behaviours/EnemyStates.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "entities/particles/ParticlesManager.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/destructions/ExplosionsManager.h"
#include "levels/items/ItemsManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/display/DisplayContainer.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

using platform::ArtCatalogue;
using platform::ClipPtr;

namespace {
constexpr double ENEMY_WIDTH = 64.0;
constexpr int ENEMY_HEIGHT = 32;
constexpr double HIT_SPRITE_SCALE = 1.5;
constexpr double FALLING_SMOKE_CHANCE = 80.0; // a draw in [0, 100) above it puffs
constexpr double BITS_FRICTION = 0.98;

double draw() { return platform::Random::Next(); }

// A whole number in [first, first + choices).
int drawWhole(int first, int choices) { return first + static_cast<int>(draw() * choices); }

// A new clip of the class stopped on the frame.
ClipPtr clipOnFrame(const char* className, int frame)
{
    ClipPtr clip = ArtCatalogue::Create(className);
    clip->gotoAndStop(frame);
    return clip;
}
} // namespace

PlacedEnemy::PlacedEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data, const EnemyKind& kind)
    : Enemy(owner, x, y, std::move(data)), kind_(kind)
{
    entitySprite = ArtCatalogue::Create(kind_.clipClass);
    if (Utils::world) {
        Utils::world->addChild(entitySprite);
    }
}

// The base destructor can no longer reach this class's destroyEnemy, since virtual calls there
// stop at Enemy, so the hit sprite has to be taken out of the world here.
PlacedEnemy::~PlacedEnemy() { removeHitSprite(); }

void PlacedEnemy::buildBody()
{
    // These sizes are the same for every kind and independent of the fixtures: MissileEnemy's box
    // is 96 px wide, yet its WIDTH is still 64.
    WIDTH = ENEMY_WIDTH;
    HEIGHT = ENEMY_HEIGHT;
    createBody();
    for (const EnemyKind::Fixture& fixture : kind_.fixtures) {
        if (fixture.radius > 0.0) {
            addCircle(fixture.radius, fixture.offsetX, fixture.offsetY, kind_.density, kind_.categoryBits,
                      kind_.maskBits);
        } else {
            addBox(fixture.halfWidth, fixture.halfHeight, fixture.offsetX, fixture.offsetY, kind_.density,
                   kind_.categoryBits, kind_.maskBits);
        }
    }
}

void PlacedEnemy::update()
{
    Enemy::update();
    afterMotion();
    // About one falling update in five leaves a puff. The draw comes last in the test, so no
    // random number is used up unless the enemy is falling and has somewhere to put the smoke.
    if (currentState == AnimationManager::IsFallingState && level != nullptr && level->particlesManager &&
        draw() * 100.0 > FALLING_SMOKE_CHANCE) {
        ClipPtr smoke = clipOnFrame("DarkSmokeParticleSprite", drawWhole(1, 2));
        level->particlesManager->pushBackParticle(smoke, xPos, yPos, 0.0, 0.0, BITS_FRICTION, false,
                                                  draw() * std::numbers::pi);
    }
    runBurst();
    // Placed from the body rather than through the common screen placement, so the camera is
    // subtracted here, before truncating: a body at 300.6 px with the camera at 100 puts the
    // sprite at 200.
    if (hitSprite && body != nullptr && level != nullptr && level->camera) {
        const b2Vec2 at = body->GetPosition();
        hitSprite->x = platform::truncateToInt(platform::toPixels(at.x) - level->camera->x());
        hitSprite->y = platform::truncateToInt(platform::toPixels(at.y) + hitSpriteDrop_ - level->camera->y());
    }
}

// The burst belongs to the enemy, not to its behaviour: a contact's hit (ALIVE false) stops it,
// the mega fire's does not.
void PlacedEnemy::runBurst()
{
    // The test for an empty list has to precede back(), which is undefined on an empty vector. An
    // enemy hit in mid-burst keeps its flag and counter, but they no longer advance.
    if (!ALIVE || !primaryShootSequence || kind_.burstCounts.empty()) {
        return;
    }
    ++counter;
    // With counts 5 and 10, shots leave on the 5th and 10th updates and the 11th ends the burst.
    // The last count must be the largest, as a larger one listed earlier would never be reached.
    if (counter > kind_.burstCounts.back()) {
        primaryShootSequence = false;
        counter = 0;
    } else if (std::find(kind_.burstCounts.begin(), kind_.burstCounts.end(), counter) != kind_.burstCounts.end()) {
        shootSingle();
    }
}

void PlacedEnemy::shootSingle()
{
    if (kind_.single) {
        fire(*kind_.single);
    }
}

void PlacedEnemy::shootPrimary()
{
    if (!kind_.burstCounts.empty()) {
        // A burst takes precedence over `primary`. Calling again while one runs starts it over: at
        // counter 7 the shot due at 5 fires a second time.
        primaryShootSequence = true;
        counter = 0;
    } else if (kind_.primary) {
        fire(*kind_.primary);
    }
}

void PlacedEnemy::shootSecondary()
{
    if (kind_.secondary) {
        fire(*kind_.secondary);
    }
}

void PlacedEnemy::fire(const EnemyKind::Shot& shot)
{
    if (level == nullptr) {
        return;
    }
    // A burst shot comes after the update's motion, so it starts from the moved position and
    // ownXVel takes the speed already reduced by friction. A shot fired from within the
    // behaviour's update sees both as they were before the motion.
    const double x = xPos + shot.offsetX;
    const double y = yPos + shot.offsetY;
    if (level->enemyBulletsManager) {
        level->enemyBulletsManager->pushBullet(shot.bullet, x, y, shot.ownXVel ? xVel : shot.xVel, shot.yVel,
                                               shot.friction, 0, shot.rotation,
                                               eData ? EnemyStates::GetStateId(eData->currentState) : "unnamed");
    }
    if (shot.smoke && level->particlesManager) {
        level->particlesManager->pushParticle(ArtCatalogue::Create("SmokeParticleSprite80"), x, y, 0.0, 0.0,
                                              BITS_FRICTION);
    }
}

void PlacedEnemy::enteringAnimation()
{
    const ClipPtr art = entitySprite ? entitySprite->clip("gfxHandle") : nullptr;
    if (!art) {
        return;
    }
    art->gotoAndStop(1);
    // Looked up after the outer clip has changed frame, so this is the inner clip belonging to
    // frame 1.
    if (const ClipPtr animation = art->clip("gfxHandle")) {
        animation->gotoAndPlay(1);
    }
}

void PlacedEnemy::fallingAnimation()
{
    // Set before any early return, so the enemy falls even when there is nowhere to put particles.
    // If the behaviour calls this during its update, the same Enemy::update already takes its
    // position from the body.
    PHYSICS_ENABLED = true;
    if (const ClipPtr art = entitySprite ? entitySprite->clip("gfxHandle") : nullptr) {
        art->gotoAndStop(2);
        if (const ClipPtr animation = art->clip("gfxHandle")) {
            animation->gotoAndStop(1);
        }
    }
    if (level == nullptr || !level->particlesManager) {
        return;
    }
    throwGlass();
    throwMetalBits();
    level->particlesManager->createBigDebrisSmoke(entitySprite, xPos, yPos);
}

void PlacedEnemy::throwGlass()
{
    const EnemyKind::Glass& glass = kind_.glass;
    // The default table gives 4 or 5 bits, starting 16 to 32 px left of the enemy's position and
    // leaving upwards at 6 to 8, y being negative upwards.
    const int count = drawWhole(glass.minimumCount, glass.countChoices);
    for (int i = 0; i < count; ++i) {
        ClipPtr bit = clipOnFrame(glass.clipClass, drawWhole(1, 3));
        const double x = xPos + glass.offsetX + draw() * glass.spreadX;
        const double y = yPos + glass.offsetY + draw() * glass.spreadY;
        const double xSpeed = draw() * 4.0 - 2.0;
        const double ySpeed = -(glass.minimumLift + draw() * glass.liftSpread);
        level->particlesManager->pushParticle(bit, x, y, xSpeed, ySpeed, BITS_FRICTION);
    }
}

void PlacedEnemy::throwMetalBits()
{
    const int count = drawWhole(6, 2);
    for (int i = 0; i < count; ++i) {
        ClipPtr bit = clipOnFrame("MetalEnemyParticleSprite", drawWhole(1, 3));
        // The spread is centred 8 px right of the enemy, from 16 px left of its position to 32 px
        // right. None of these numbers come from the kind's table.
        const double x = xPos + 8.0 + draw() * 48.0 - 24.0;
        const double y = yPos + draw() * 16.0 - 8.0;
        const double xSpeed = draw() * 4.0 - 2.0;
        const double ySpeed = -(6.0 + draw() * 2.0);
        const double spin = drawWhole(0, 2);
        level->particlesManager->pushParticle(bit, x, y, xSpeed, ySpeed, BITS_FRICTION, false, spin);
    }
}

void PlacedEnemy::explodingAnimation()
{
    if (level == nullptr) {
        return;
    }
    if (level->particlesManager) {
        throwBrokenHalves();
        if (kind_.bigExplosion) {
            level->particlesManager->createBigExplosion(xPos, yPos, 0.0);
        } else {
            level->particlesManager->pushParticle(ArtCatalogue::Create("ExplosionParticleSprite"), xPos, yPos, 0.0,
                                                  0.0, 0.0);
        }
    }
    // Kept outside the particles test, so the explosion and the item still happen without a
    // particles manager.
    if (level->explosionsManager) {
        level->explosionsManager->createEnemyExplosion(platform::truncateToInt(xPos), platform::truncateToInt(yPos));
    }
    if (level->itemsManager) {
        level->itemsManager->createItemEnemy(*this);
    }
}

// The halves fly apart along the body's x axis, each speed component scaled by its own draw.
void PlacedEnemy::throwBrokenHalves()
{
    const double angle = body != nullptr ? static_cast<double>(body->GetAngle()) : 0.0;
    // The clip's angle is in degrees and the body's in radians; the halves take the first for
    // their look and the second for their direction.
    const double rotation = entitySprite ? entitySprite->rotation : 0.0;
    const int backwardFrame = kind_.brokenFramesSwapped ? 2 : 1;
    for (const int frame : {1, 2}) {
        const double direction = frame == backwardFrame ? -1.0 : 1.0;
        ClipPtr half = clipOnFrame(kind_.brokenClipClass, frame);
        half->rotation = rotation;
        // At angle 0 the cosine is 1 and the sine 0, so frame 1 leaves to the left and frame 2 to
        // the right, each at a speed of 1 to 3; brokenFramesSwapped exchanges the sides.
        const double xSpeed = direction * std::cos(angle) * (1.0 + draw() * 2.0);
        const double ySpeed = direction * std::sin(angle) * (1.0 + draw() * 2.0);
        level->particlesManager->pushParticle(half, xPos, yPos, xSpeed, ySpeed, BITS_FRICTION);
    }
}

void PlacedEnemy::gameOverAnimation() { removeHitSprite(); }

void PlacedEnemy::destroyEnemy()
{
    removeHitSprite();
    Enemy::destroyEnemy();
}

void PlacedEnemy::addHitSprite(double drop)
{
    hitSprite = ArtCatalogue::Create("HitSprite");
    hitSprite->scaleX = HIT_SPRITE_SCALE;
    hitSprite->scaleY = HIT_SPRITE_SCALE;
    // Only the drop is stored here. The sprite gets its place in update(), which comes later in
    // the same pass when the behaviour makes this call.
    hitSpriteDrop_ = drop;
    if (Utils::world) {
        Utils::world->addChild(hitSprite);
    }
}

void PlacedEnemy::removeHitSprite()
{
    // Game over, destruction and the destructor all come through here, so the sprite may already
    // be gone and a repeat does nothing.
    if (hitSprite) {
        hitSprite->removeFromParent();
        hitSprite.reset();
    }
}

} // namespace quakemor
