/*
 * Drives a soldier through waiting, shooting and knocked-off poses, with the frame of the pose
 * clip itself serving as the state. Each update first tests whether the body still sits where it
 * was placed, then whether the view has reached it, and then advances the wait or the shot. A
 * failed placement test is latched, so from then on the update only keeps the pose right.
 */
#include "levels/decorations/GruntPistolDecoration.h"

#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "levels/Level.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"

namespace quakemor {

GruntPistolDecoration::GruntPistolDecoration(Level& owner, double x, double y)
    : LevelDecoration(owner, x, y, DecorationType::GruntPistol)
{
    showPose(WAITING_FRAME);
}

void GruntPistolDecoration::showPose(int frame) const
{
    if (const platform::ClipPtr pose = gfxHandle()) {
        pose->gotoAndStop(frame);
    }
}

void GruntPistolDecoration::update()
{
    if (!DO_NOT_CHECK && !sitsUndisturbed()) {
        DO_NOT_CHECK = true;
    }
    const platform::ClipPtr pose = gfxHandle();
    if (!pose) {
        return;
    }
    if (DO_NOT_CHECK) {
        // A shot under way is cut off.
        if (brick == nullptr) {
            // Without a brick the soldier has come off the building; one merely shifted on its
            // brick stands in the waiting pose instead.
            showPose(KNOCKED_FRAME);
        } else if (pose->currentFrame() != KNOCKED_FRAME) {
            showPose(WAITING_FRAME);
        }
        return;
    }
    if (!inFiringWindow()) {
        resetWait();
        return;
    }
    act();
}

// Runs on every update outside the window, so the last draw before the view arrives is the wait
// that counts.
void GruntPistolDecoration::resetWait()
{
    shootCounter = 0;
    showPose(WAITING_FRAME);
    shootNextTime = platform::truncateToInt(platform::Random::Next() * WAIT_SPREAD);
}

void GruntPistolDecoration::act()
{
    const platform::ClipPtr pose = gfxHandle();
    switch (pose->currentFrame()) {
    case WAITING_FRAME:
        ++shootCounter;
        // The wait is kept from shot to shot. With a wait of 12 the shot begins on update 12,
        // fires on 23 and ends on 38, and the next begins on 50.
        if (shootCounter >= shootNextTime) {
            _shoot_counter = 0;
            showPose(SHOOTING_FRAME);
            if (const platform::ClipPtr shot = pose->clip("gfxHandle")) {
                shot->gotoAndPlay(SHOT_FROM);
            }
        }
        break;
    case SHOOTING_FRAME:
        ++_shoot_counter;
        // An exact match, not a threshold, keeps it to one bullet per shot.
        if (_shoot_counter == FIRES_AT && level != nullptr && level->enemyBulletsManager) {
            level->enemyBulletsManager->pushBullet(BulletKind::Small, xPos + MUZZLE_X, yPos, -BULLET_SPEED, 0.0, 1.0, 0, 0.0,
                                                   "GruntPistolDecoration");
        }
        if (_shoot_counter >= SHOT_ENDS) {
            showPose(WAITING_FRAME);
            shootCounter = 0;
            _shoot_counter = 0;
        }
        break;
    // The knocked pose lands here while the body has not yet moved far enough to fail the
    // placement test.
    default:
        break;
    }
}

void GruntPistolDecoration::damage()
{
    LevelDecoration::damage();
    showPose(KNOCKED_FRAME);
}

platform::ClipPtr GruntPistolDecoration::runningAnimation() const
{
    const platform::ClipPtr pose = gfxHandle();
    const platform::ClipPtr animation = pose ? pose->clip("gfxHandle") : nullptr;
    // A knocked-off animation that has come to rest must not be set running again when a pause
    // ends.
    if (animation && pose->currentFrame() == KNOCKED_FRAME &&
        (animation->currentFrame() == KNOCKED_REST || animation->currentFrame() == KNOCKED_END)) {
        return nullptr;
    }
    return animation;
}

void GruntPistolDecoration::stopSprite() { SetRunning(runningAnimation(), false); }

void GruntPistolDecoration::playSprite() { SetRunning(runningAnimation(), true); }

} // namespace quakemor
