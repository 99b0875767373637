/*
 * Runs a bomb's blink as a count of updates, and lets the colour on show at the moment of damage
 * decide between a burst and a quiet end. The blink sets the clip's frame, the last draw sets its
 * place, and the damage pass reads both. That reading has to come before the clip moves to its
 * spent frame.
 */
#include "levels/decorations/BombDecoration.h"

#include <cmath>
#include <numbers>

#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "levels/Level.h"
#include "levels/destructions/ExplosionsManager.h"
#include "platform/core/Numbers.h"

namespace quakemor {

// The base constructor has already set yPos to the body's height. At y 160 the counter starts at
// 20, so the bomb turns red on its 41st update.
BombDecoration::BombDecoration(Level& owner, double x, double y)
    : LevelDecoration(owner, x, y, DecorationType::Bomb), counter1(platform::truncateToInt(yPos / START_STEP))
{
    show(GREEN_FRAME);
}

void BombDecoration::show(int frame)
{
    if (!levelDecorationSprite) {
        return;
    }
    levelDecorationSprite->gotoAndStop(frame);
    // Looked up after the frame change, so the clip restarted belongs to the colour now shown.
    if (const platform::ClipPtr blink = gfxHandle()) {
        blink->gotoAndPlay(1);
    }
}

void BombDecoration::update()
{
    if (DO_NOT_CHECK) {
        return;
    }
    ++counter1;
    if (IS_GREEN && counter1 > GREEN_UPDATES) {
        counter1 = 0;
        show(RED_FRAME);
        IS_GREEN = false;
    } else if (!IS_GREEN && counter1 > RED_UPDATES) {
        counter1 = 0;
        show(GREEN_FRAME);
        IS_GREEN = true;
    }
}

bool BombDecoration::drawnOnScreen() const
{
    // A bomb never drawn still stands at 0, 0 and so never bursts.
    const platform::ClipPtr& clip = levelDecorationSprite;
    return clip && clip->x > 0.0 && clip->x < VIEW_WIDTH && clip->y > 0.0 && clip->y < VIEW_HEIGHT;
}

void BombDecoration::damage()
{
    LevelDecoration::damage();
    DO_NOT_CHECK = true;
    if (!levelDecorationSprite) {
        return;
    }
    // A second hit finds the spent frame here instead of red, so a bomb bursts at most once.
    if (drawnOnScreen() && levelDecorationSprite->currentFrame() == RED_FRAME) {
        burst();
    }
    levelDecorationSprite->gotoAndStop(SPENT_FRAME);
}

void BombDecoration::burst()
{
    if (level == nullptr) {
        return;
    }
    // From where the body is now, not the layout point.
    const platform::Point c = bodyCentre();
    if (level->enemyBulletsManager) {
        for (int k = 0; k < CLUSTER_BULLETS; ++k) {
            // Angles of 0, 120 and 240 degrees give velocities of about (0, 8), (6.9, -4) and
            // (-6.9, -4).
            const double a = k * 2.0 * std::numbers::pi / CLUSTER_BULLETS;
            level->enemyBulletsManager->pushBullet(BulletKind::Cluster, c.x, c.y, CLUSTER_SPEED * std::sin(a),
                                                   CLUSTER_SPEED * std::cos(a), 1.0, 0, 0.0, "BombDecoration");
        }
    }
    // Smoke, fire and shake, but no explosion: the burst breaks no brick.
    if (level->explosionsManager) {
        level->explosionsManager->blastEffects(c.x, c.y);
    }
}

void BombDecoration::stopSprite() { SetRunning(gfxHandle(), false); }

void BombDecoration::playSprite() { SetRunning(gfxHandle(), true); }

} // namespace quakemor
