/*
 * Holds what weapons share: the fist glow, the hit cooldown, placing the clip from the body, and
 * taking the physics objects down. A derived kind makes the body first and then calls addFixture,
 * which ties each fixture to a record owned here. The update runs the cooldown that increaseHit
 * relies on, and reads the visibility that updateScreenPosition set earlier. Joints pass through
 * watchJoint and dropJoint so that their handles do not outlive them.
 */
#include "levels/destructions/Weapon.h"

#include <algorithm>
#include <numbers>

#include "Utils.h"
#include "entities/Hero.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/LevelPhysics.h"
#include "levels/buildings/Properties.h"
#include "platform/core/Numbers.h"
#include "platform/display/DisplayContainer.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {
constexpr std::uint16_t RELEASED_CATEGORY = 0x0002;

// White, tight and saturated: the silhouette lights up under the fist.
platform::GlowFilter fistGlow()
{
    return {.color = 0xFFFFFF, .alpha = 1.0, .blurX = 4.0, .blurY = 4.0, .strength = 20000.0, .quality = 1};
}
} // namespace

Weapon::Weapon(Level& owner, int x, int y) : level(&owner), xPos(x), yPos(y) {}

Weapon::~Weapon() { Weapon::destroyWeapon(); }

void Weapon::update()
{
    // The cap lets increaseHit test for equality with the cooldown.
    lastHit = std::min(lastHit + 1, HIT_COOLDOWN);
    const bool wasOverlapping = OVERLAP;
    // A hidden clip counts as not overlapped, so a weapon that leaves the view loses its glow. The
    // filter is touched just when the state changes.
    OVERLAP = weaponSprite && weaponSprite->visible && testOverlap();
    if (OVERLAP && !wasOverlapping) {
        addFilter();
    } else if (!OVERLAP && wasOverlapping) {
        removeFilter();
    }
}

bool Weapon::testOverlap() const
{
    const Hero* hero = level != nullptr ? level->hero.get() : nullptr;
    if (hero == nullptr || hero->fistCollisionFixture == nullptr) {
        return false;
    }
    return std::any_of(fixtures.begin(), fixtures.end(), [hero](const b2Fixture* fixture) {
        return platform::fixturesOverlap(*fixture, *hero->fistCollisionFixture);
    });
}

void Weapon::addFilter()
{
    if (weaponSprite) weaponSprite->glow = fistGlow();
}

void Weapon::removeFilter()
{
    if (weaponSprite) weaponSprite->glow.reset();
}

void Weapon::destroyJoint() { dropJoint(revoluteJoint); }

void Weapon::setNewFilterData()
{
    b2Filter filter;
    filter.categoryBits = RELEASED_CATEGORY;
    // Box2D requires both fixtures to accept each other, so the other side's mask must also
    // include category 2 for a contact to happen.
    filter.maskBits = 0xFFFF;
    for (b2Fixture* fixture : fixtures) {
        fixture->SetFilterData(filter);
    }
}

void Weapon::updateScreenPosition(const Camera& camera)
{
    if (!weaponSprite || body == nullptr) {
        return;
    }
    const platform::Point at = platform::toPixels(body->GetPosition());
    weaponSprite->x = platform::roundHalfUp(at.x - camera.x());
    weaponSprite->y = platform::roundHalfUp(at.y - camera.y());
    // Box2D angles are radians and the clip wants degrees: a quarter turn of about 1.571 becomes
    // 90.
    weaponSprite->rotation = static_cast<double>(body->GetAngle()) * 180.0 / std::numbers::pi;
    // The right bound carries the camera's world x, so far into a level it never hides anything.
    weaponSprite->visible = !(weaponSprite->x < HIDE_LEFT || weaponSprite->x > camera.x() + HIDE_RIGHT);
}

void Weapon::destroyWeapon()
{
    if (weaponTargetSprite) {
        weaponTargetSprite->removeFromParent();
        weaponTargetSprite.reset();
    }
    if (weaponSprite) {
        weaponSprite->removeFromParent();
        weaponSprite.reset();
    }
    // The order matters from here on. The fixture pointers die with the body, so they are dropped
    // first; the fixtures refer to the records, so those outlive the body; level goes last because
    // dropJoint looks up the listener through it.
    fixtures.clear();
    dropJoint(revoluteJoint);
    platform::destroyBody(physicsWorld(), body);
    records_.clear();
    level = nullptr;
}

void Weapon::playSprite()
{
    if (weaponTargetSprite) weaponTargetSprite->play();
}

void Weapon::stopSprite()
{
    if (weaponTargetSprite) weaponTargetSprite->stop();
}

void Weapon::increaseHit()
{
    // After a counted hit the tenth update brings lastHit back to 10, and hits before that change
    // nothing.
    if (lastHit == HIT_COOLDOWN) {
        lastHit = 0;
        ++hitAmount;
    }
}

b2Fixture* Weapon::addFixture(const b2Shape& shape, const platform::FixtureDef& definition)
{
    if (body == nullptr) {
        return nullptr;
    }
    b2Fixture* fixture = platform::createFixture(*body, shape, definition);
    auto record = std::make_unique<Properties>();
    record->isWeapon = true;
    // The fixture keeps a bare pointer to the record. Moving the unique_ptr into records_ does not
    // move the record itself, so the pointer stays valid as the list grows.
    Properties::Attach(*fixture, record.get());
    records_.push_back(std::move(record));
    fixtures.push_back(fixture);
    return fixture;
}

// Null once level is emptied; the joint templates then skip the listener. Defined here so that the
// header needs no full Level type.
platform::JointDestructionListener* Weapon::jointListener() const
{
    return level != nullptr && level->levelPhysics ? &level->levelPhysics->jointListener : nullptr;
}

b2World* Weapon::physicsWorld() { return Utils::m_world; }

} // namespace quakemor
