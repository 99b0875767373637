/*
 * Supplies the small tank's table and adds what a ground vehicle needs: a shooting lock and moving
 * tracks. After each common motion step the body's height is checked against the one it settled
 * at, and a large change sets the lock that both shoot overrides test before passing the call on.
 * The tracks are stepped separately, when the screen position is updated.
 */
#include "entities/enemies/SmallTankEnemy.h"

#include <cmath>

#include "Utils.h"
#include "entities/AnimationManager.h"
#include "platform/core/Numbers.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {
constexpr int TRACK_FRAMES = 8;
constexpr double HIT_SPRITE_DROP = 24.0; // px below the body's origin
} // namespace

const EnemyKind& SmallTankEnemy::Kind()
{
    // The full mask lets the tank touch category 1, which the default mask leaves out. With no
    // burst counts, the primary shot fires at once.
    static const EnemyKind kind{
        .className = "SmallTankEnemy",
        .clipClass = "SmallTankEnemySprite",
        .brokenClipClass = "SmallTankEnemyBrokenParticleSprite",
        .fixtures = {{.halfWidth = 12, .halfHeight = 8, .offsetX = 4, .offsetY = -8},
                     {.halfWidth = 16, .halfHeight = 8, .offsetX = 0, .offsetY = 8}},
        .maskBits = 0xFFFF,
        .primary = EnemyKind::Shot{.bullet = BulletKind::TankMissile,
                                   .offsetX = -30,
                                   .offsetY = -18,
                                   .xVel = -2,
                                   .yVel = -0.5,
                                   .rotation = 12,
                                   .smoke = true},
        .secondary = EnemyKind::Shot{.bullet = BulletKind::Missile, .offsetX = -4, .offsetY = 11, .friction = 0.98,
                                     .ownXVel = true},
        .brokenFramesSwapped = true,
    };
    return kind;
}

SmallTankEnemy::SmallTankEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data)
    : PlacedEnemy(owner, x, y, std::move(data), Kind())
{
}

void SmallTankEnemy::afterBody()
{
    // Set here rather than at the hit, so the tank is under physics while still intact.
    PHYSICS_ENABLED = true;
    positionCounter = 0;
    walkingCounter = 0;
    if (Utils::CurrentLevel == 2) {
        addHitSprite(HIT_SPRITE_DROP);
    }
}

// The shooting lock: the reference height is taken at the 30th update and compared from the
// 31st on.
void SmallTankEnemy::afterMotion()
{
    if (body != nullptr) {
        const double bodyY = platform::toPixels(body->GetPosition().y);
        if (positionCounter >= 0) {
            // Counts 1 to 29 only wait, giving the tank time to come to rest; -1 then marks the
            // reference as taken.
            if (++positionCounter == SETTLE_UPDATES) {
                positionCounter = -1;
                refYPosition = platform::truncateToInt(bodyY);
            }
        } else if (std::abs(bodyY - refYPosition) > SETTLE_TOLERANCE) {
            LOCK_SHOOTING = true;
        }
    }
    // Only hidden here; the marker is removed at game over or destruction.
    if (currentState == AnimationManager::IsFallingState && hitSprite) {
        hitSprite->visible = false;
    }
}

void SmallTankEnemy::shootPrimary()
{
    if (!LOCK_SHOOTING) {
        PlacedEnemy::shootPrimary();
    }
}

void SmallTankEnemy::shootSecondary()
{
    if (!LOCK_SHOOTING) {
        PlacedEnemy::shootSecondary();
    }
}

void SmallTankEnemy::updateScreenPosition(const Camera& camera)
{
    PlacedEnemy::updateScreenPosition(camera);
    const platform::ClipPtr art = entitySprite ? entitySprite->clip("gfxHandle") : nullptr;
    // Frame 1 is the intact look, so the tracks stop once the tank is hit.
    if (!art || art->currentFrame() != 1 || body == nullptr) {
        return;
    }
    // A body speed in metres per second is the same number in pixels per frame.
    walkingCounter += static_cast<double>(body->GetLinearVelocity().x);
    // Wraps in both directions: 7.5 plus 1 passes 8 and restarts at 1, while 1 less 2 falls below
    // 1 and goes to 8. A tank at rest goes from the initial 0 to 8 and stays there.
    if (walkingCounter > TRACK_FRAMES) {
        walkingCounter = 1;
    } else if (walkingCounter < 1) {
        walkingCounter = TRACK_FRAMES;
    }
    if (const platform::ClipPtr tracks = art->clip("gfxHandle")) {
        // The value is within 1 to 8 here, so rounding cannot leave the track frames.
        tracks->gotoAndStop(static_cast<int>(platform::roundHalfUp(walkingCounter)));
    }
}

} // namespace quakemor
