/*
 * Drives the cannon from three counters: shootCounter decides when sweep runs, sinCounter is the
 * sweep's phase and bulletCounter spaces the shots. sweep turns the phase into one angle, gives it
 * to both the barrel clip and shoot, and after a full sine period sets shootCounter negative as
 * the pause. The sprite methods work on the gfxHandle child and leave the counters alone.
 */
#include "levels/decorations/TurretDecoration.h"

#include <cmath>
#include <numbers>

#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "levels/Level.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"

namespace quakemor {

TurretDecoration::TurretDecoration(Level& owner, double x, double y)
    : LevelDecoration(owner, x, y, DecorationType::Turret)
{
}

platform::ClipPtr TurretDecoration::cannon() const
{
    return levelDecorationSprite ? levelDecorationSprite->clip("cannon") : nullptr;
}

void TurretDecoration::update()
{
    if (DO_NOT_CHECK) {
        return; // the cannon keeps its angle
    }
    if (!sitsUndisturbed()) {
        DO_NOT_CHECK = true;
        return;
    }
    // Only the phase is reset here. shootCounter keeps its value, so a sweep cut short starts
    // again from phase 0 without a new wait.
    if (!inFiringWindow()) {
        sinCounter = 0.0;
        return;
    }
    ++shootCounter;
    if (shootCounter > SWEEP_AFTER) {
        sweep();
    }
}

void TurretDecoration::sweep()
{
    sinCounter += SWEEP_STEP;
    const double degrees = SWEEP_DEGREES * std::sin(sinCounter);
    if (const platform::ClipPtr barrel = cannon()) {
        barrel->rotation = degrees;
    }
    ++bulletCounter;
    // A sweep lasts 63 updates, which gives 12 shots and leaves the counter at 3, so the next
    // sweep fires on its second update.
    if (bulletCounter > SHOT_GAP) {
        shoot(degrees);
        bulletCounter = 0;
    }
    if (sinCounter > 2.0 * std::numbers::pi) {
        sinCounter = 0.0;
        // From -60 the counter needs 91 updates to pass SWEEP_AFTER, from -89 it needs 120.
        shootCounter = -platform::truncateToInt(PAUSE + platform::Random::Next() * PAUSE_SPREAD);
    }
}

void TurretDecoration::shoot(double degrees)
{
    if (level == nullptr || !level->enemyBulletsManager) {
        return;
    }
    // The barrel points left at 0 degrees; a positive turn tilts the muzzle up.
    const double a = degrees * std::numbers::pi / 180.0 - std::numbers::pi / 2.0;
    // At 20 degrees a is -70 degrees: the bullet starts about 7.5 px left of and 2.7 px above the
    // point, with a velocity near (-3.8, -1.4).
    level->enemyBulletsManager->pushBullet(BulletKind::Spinning, xPos + MUZZLE * std::sin(a),
                                           yPos - MUZZLE * std::cos(a), BULLET_SPEED * std::sin(a),
                                           -BULLET_SPEED * std::cos(a), 1.0, 0, 0.0, "TurretDecoration");
}

void TurretDecoration::damage()
{
    LevelDecoration::damage();
    if (const platform::ClipPtr look = gfxHandle()) {
        look->gotoAndStop(DAMAGED_FRAME);
    }
}

void TurretDecoration::stopSprite() { SetRunning(gfxHandle(), false); }

void TurretDecoration::playSprite()
{
    // Played on from the damaged look, the idle loop would show an unharmed turret again.
    const platform::ClipPtr look = gfxHandle();
    if (look && look->currentFrame() != DAMAGED_FRAME) {
        SetRunning(look, true);
    }
}

} // namespace quakemor
