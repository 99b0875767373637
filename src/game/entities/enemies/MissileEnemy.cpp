#include "entities/enemies/MissileEnemy.h"

#include "Utils.h"
#include "levels/Level.h"
#include "levels/destructions/MissileWeapon.h"
#include "levels/destructions/WeaponsManager.h"
#include "platform/core/Numbers.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

const EnemyKind& MissileEnemy::Kind()
{
    static const EnemyKind kind{
        .className = "MissileEnemy",
        .clipClass = "MissileHeliEnemySprite",
        .brokenClipClass = "MissileHeliEnemyBrokenParticleSprite",
        .fixtures = {{.halfWidth = 48, .halfHeight = 16}},
        .single = EnemyKind::Shot{.bullet = BulletKind::Small, .offsetX = -8, .offsetY = 6, .xVel = -4},
        .burstCounts = {5, 10},
    };
    return kind;
}

MissileEnemy::MissileEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data)
    : PlacedEnemy(owner, x, y, std::move(data), Kind())
{
}

MissileEnemy::~MissileEnemy() { leaveMissile(); }

// Pinned where it is made, then taken off the pin and hung on the two joints, so it starts
// level and at rest straight below the helicopter, whatever shift the helicopter was given.
void MissileEnemy::afterBody()
{
    b2World* world = Utils::m_world;
    if (level == nullptr || !level->weaponsManager || body == nullptr) {
        return;
    }
    const int x = platform::truncateToInt(xPos);
    const int y = platform::truncateToInt(yPos) + MISSILE_DROP;
    auto made = std::make_unique<MissileWeapon>(*level, x, y);
    missile = made.get();
    missile->enemy = this;
    level->weaponsManager->weapons.push_back(std::move(made));
    missile->destroyJoint();
    if (missile->body == nullptr) {
        return;
    }
    for (auto [joint, side] : {std::pair{&missile->jointA, -1.0}, std::pair{&missile->jointB, 1.0}}) {
        const b2Vec2 hold = platform::toMetres(platform::Point{x + side * MISSILE_HOLD, static_cast<double>(y)});
        *joint = platform::createDistanceJoint(world, *body, *missile->body, body->GetPosition(), hold);
        missile->watchJoint(*joint);
    }
}

void MissileEnemy::removeMissile()
{
    if (missile == nullptr) {
        return;
    }
    missile->dropJoint(missile->jointA);
    missile->dropJoint(missile->jointB);
    missile->setNewFilterData();
}

void MissileEnemy::fallingAnimation()
{
    removeMissile();
    PlacedEnemy::fallingAnimation();
}

// The weapons update after the roster, so a missile marked here goes in the same frame,
// quietly: it never broke.
void MissileEnemy::leaveMissile()
{
    if (missile == nullptr) {
        return;
    }
    if (missile->jointA != nullptr) {
        removeMissile();
        missile->destroy = true;
    }
    missile->enemy = nullptr;
    missile = nullptr;
}

void MissileEnemy::destroyEnemy()
{
    leaveMissile();
    PlacedEnemy::destroyEnemy();
}

} // namespace quakemor
