/*
 * Builds, draws and breaks the missile. Its body starts pinned to the ground with a filter that
 * meets nothing. A strong brick contact enters at hitBrick, which queues a blast of its own and
 * calls increaseHit; the first counted hit leads through broken and destructionParticles to
 * throwBrokenHalves. Breaking only flags the weapon, so body and clips remain until destroyWeapon,
 * which unlinks the carrier before the common removal.
 */
#include "levels/destructions/MissileWeapon.h"

#include <cmath>

#include "SoundSystem.h"
#include "Utils.h"
#include "entities/enemies/MissileEnemy.h"
#include "entities/particles/ParticlesManager.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/LevelPhysics.h"
#include "levels/destructions/ExplosionsManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Random.h"
#include "platform/display/DisplayContainer.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

using platform::ArtCatalogue;

namespace {
constexpr float DENSITY = 5.0f;
constexpr float RESTITUTION = 0.1f;
constexpr double BRICK_BLAST_SHARE = 0.7; // of the contact's impulse
constexpr double BRICK_BLAST_ENERGY = 2.0;
constexpr double HALVES_FRICTION = 0.98;
} // namespace

MissileWeapon::MissileWeapon(Level& owner, int x, int y) : Weapon(owner, x, y)
{
    weaponSprite = ArtCatalogue::Create("MissileWeaponSprite");
    weaponTargetSprite = ArtCatalogue::Create("WeaponTargetSprite");
    if (Utils::world) {
        Utils::world->addChild(weaponSprite);
        Utils::world->addChild(weaponTargetSprite);
    }
    initBody();
}

// The qualified call names the version that runs, as virtual dispatch in a destructor stops at
// this class anyway. After an explicit destroyWeapon the carrier link and joint handles are
// already empty.
MissileWeapon::~MissileWeapon() { MissileWeapon::destroyWeapon(); }

// A bullet body, so a fast fall does not tunnel through a thin floor; while it hangs it meets
// nothing (category 0, mask 0).
void MissileWeapon::initBody()
{
    b2World* world = Utils::m_world;
    const platform::Point centre{static_cast<double>(xPos), static_cast<double>(yPos)};
    body = platform::createBody(world, {.type = b2_dynamicBody, .position = platform::toMetres(centre)});
    body->SetBullet(true);
    addFixture(platform::boxShape(HALF_LENGTH, HALF_THICKNESS),
               {.density = DENSITY, .restitution = RESTITUTION, .categoryBits = 0, .maskBits = 0});
    if (level != nullptr && level->levelPhysics && level->levelPhysics->groundBody != nullptr) {
        // Anchored at the body's own centre, the pin holds the position but leaves the missile
        // free to turn.
        revoluteJoint = platform::createRevoluteJoint(world, *level->levelPhysics->groundBody, *body,
                                                      {.anchor = body->GetPosition()});
        // Box2D destroys a joint together with either of its bodies; watching the handle empties
        // it then, so it does not dangle.
        watchJoint(revoluteJoint);
    }
}

void MissileWeapon::updateScreenPosition(const Camera& camera)
{
    Weapon::updateScreenPosition(camera);
    if (!weaponTargetSprite || !weaponSprite) {
        return;
    }
    weaponTargetSprite->x = weaponSprite->x;
    weaponTargetSprite->y = weaponSprite->y;
    // Repeated at each draw, because clips added to the world since the last one would otherwise
    // cover the marker. The parent test skips a marker that is not in the world.
    if (Utils::world && weaponTargetSprite->parent() == Utils::world.get()) {
        Utils::world->setChildIndex(weaponTargetSprite.get(), Utils::world->numChildren() - 1);
    }
}

void MissileWeapon::leaveCarrier()
{
    if (enemy == nullptr) {
        return;
    }
    MissileEnemy* carrier = enemy;
    // Emptied before the carrier is called, so a call back into this method would return at the
    // top. The carrier's own link is cleared last, after removeMissile has run.
    enemy = nullptr;
    carrier->removeMissile();
    carrier->missile = nullptr;
}

void MissileWeapon::destroyWeapon()
{
    // Must come before Weapon::destroyWeapon, which removes the body that the carrier's joints
    // hold.
    leaveCarrier();
    // Only a carrier makes these; with the carrier gone they are already empty.
    dropJoint(jointA);
    dropJoint(jointB);
    Weapon::destroyWeapon();
}

void MissileWeapon::hitBrick(double impulse, int x, int y)
{
    // The cooldown is tested here as well as in the base increaseHit, because the blast and fire
    // below would otherwise appear for hits that do not count. lastHit starts at 0, so brick
    // contacts are also ignored for the first 10 updates after creation.
    if (impulse < BREAK_IMPULSE || lastHit < HIT_COOLDOWN || level == nullptr) {
        return;
    }
    if (level->explosionsManager) {
        // At the weakest accepted impulse, 25, the share is 17.5 and the blast radius 4 px.
        level->explosionsManager->createBrickExplosion(BRICK_BLAST_SHARE * impulse, x, y, BRICK_BLAST_ENERGY);
    }
    if (level->particlesManager) {
        level->particlesManager->createSmallTntFireParticles(x, y);
        level->particlesManager->pushParticle(ArtCatalogue::Create("ExplosionParticleSprite"), x, y, 0.0, 0.0, 0.0);
    }
    increaseHit();
}

void MissileWeapon::increaseHit()
{
    Weapon::increaseHit();
    // The base may refuse the hit during the cooldown, so the count is tested rather than assumed.
    // The destroy test lets the missile break only once.
    if (hitAmount >= 1 && !destroy) {
        broken();
    }
}

void MissileWeapon::broken()
{
    // Sets destroy before the effects run, so a further hit arriving meanwhile does not break it
    // again.
    Weapon::broken();
    destructionParticles();
}

void MissileWeapon::destructionParticles()
{
    SoundSystem::PlaySound("thunder");
    if (level == nullptr || body == nullptr) {
        return;
    }
    if (level->particlesManager) {
        // Drawn over the whole view from its top-left.
        level->particlesManager->pushParticle(ArtCatalogue::Create("FlashParticleSprite"), 0.0, 0.0, 0.0, 0.0, 0.0);
    }
    // The blast is centred on the body's present position, as xPos and yPos still hold the
    // creation point.
    const platform::Point at = platform::toPixels(body->GetPosition());
    if (level->explosionsManager) {
        level->explosionsManager->createMissileExplosion(at.x, at.y);
    }
    throwBrokenHalves();
}

// The nose flies back along the missile's axis, the tail forward, each speed component
// scaled by its own draw in [1, 3).
void MissileWeapon::throwBrokenHalves()
{
    if (!level->particlesManager) {
        return;
    }
    const platform::Point at = platform::toPixels(body->GetPosition());
    const double angle = static_cast<double>(body->GetAngle());
    const double rotation = weaponSprite ? weaponSprite->rotation : 0.0;
    for (const int frame : {1, 2}) {
        const double direction = frame == 1 ? -1.0 : 1.0;
        platform::ClipPtr half = ArtCatalogue::Create("MissileWeaponBrokenParticleSprite");
        half->gotoAndStop(frame);
        half->rotation = rotation;
        // At angle 0 the nose gets an x speed between -3 and -1 and the tail one between 1 and 3,
        // both with no y speed. On a tilted missile the separate draws for x and y also turn the
        // path away from the exact axis.
        const double xSpeed = direction * std::cos(angle) * (1.0 + platform::Random::Next() * 2.0);
        const double ySpeed = direction * std::sin(angle) * (1.0 + platform::Random::Next() * 2.0);
        level->particlesManager->pushParticle(half, at.x, at.y, xSpeed, ySpeed, HALVES_FRICTION);
    }
}

} // namespace quakemor
