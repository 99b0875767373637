/*
 * Moves a gull from resting to flight and lets flying gulls scare resting ones. update() runs
 * either rest() or flightStep(), chosen by FLYING, which fly() sets and nothing here clears.
 * flightStep() reads the other gulls through the level's collisionsManager and calls their fly(),
 * so one take-off can spread through a flock. The art is nested: the main clip holds a pose, and
 * the pose holds the loop whose frames time the wing beats.
 */
#include "levels/collisions/SeagullCollision.h"

#include <algorithm>
#include <cmath>

#include "entities/Hero.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/collisions/CollisionsManager.h"
#include "platform/core/Random.h"

namespace quakemor {

SeagullCollision::SeagullCollision(Level& owner, double x, double y) : Collision(owner, x, y)
{
    addMainClip("SeagullCollisionSprite");
    if (const platform::ClipPtr resting = pose()) {
        resting->gotoAndStop(RESTING_FRAME);
    }
}

platform::ClipPtr SeagullCollision::pose() const
{
    return collisionSprite ? collisionSprite->clip("gfxHandle") : nullptr;
}

platform::ClipPtr SeagullCollision::loop() const
{
    const platform::ClipPtr current = pose();
    return current ? current->clip("gfxHandle") : nullptr;
}

bool SeagullCollision::TakesOff(double x, double y, double heroX, double cameraY)
{
    // A gull 250 px below the view's top has a reach of 160, so at x 500 it stays for a hero at
    // 340 and leaves at 341. At 200 px below the top the reach is 248.
    const double reach = y - cameraY > LOW_SEAT ? LOW_TAKE_OFF_DISTANCE : TAKE_OFF_DISTANCE;
    return x - heroX < reach;
}

void SeagullCollision::update()
{
    if (level == nullptr || !collisionSprite) {
        return;
    }
    if (FLYING) {
        flightStep();
    } else {
        rest();
    }
}

void SeagullCollision::rest()
{
    counter1 -= 1.0;
    if (counter1 <= 0.0) {
        counter1 = TURN_DELAY + TURN_DELAY_SPREAD * platform::Random::Next();
        // Each time the delay runs out there is an even chance of turning, so a gull may keep its
        // direction through several delays.
        if (100.0 * platform::Random::Next() > 50.0) {
            facingRight = !facingRight;
        }
    }
    if (level->hero && level->camera && TakesOff(xPos, yPos, level->hero->xPos, level->camera->y())) {
        fly();
    }
}

// Take-off is always to the right, starting at 1 to 2 px across and 2 to 3 px up per update.
void SeagullCollision::fly()
{
    FLYING = true;
    facingRight = true;
    xVel = 1.0 + platform::Random::Next();
    yVel = -(2.0 + platform::Random::Next());
    if (const platform::ClipPtr flying = pose()) {
        // The pose frame is set first, so that the flap loop is looked up in the flying pose.
        flying->gotoAndStop(FLYING_FRAME);
        if (const platform::ClipPtr flap = flying->clip("gfxHandle")) {
            flap->gotoAndPlay(1);
        }
    }
    radius = 0.0;
}

void SeagullCollision::flightStep()
{
    xPos += xVel;
    yPos += yVel;
    // Each wing beat (the flap loop back on its first frame) speeds the gull up.
    if (const platform::ClipPtr flap = loop(); flap && flap->currentFrame() == 1) {
        // The new speed takes effect on the next update, as the position has already moved. A
        // starting xVel of 1.5 goes 2.25, 3.38, 5.06, 7.59 and is then held at 8.
        xVel *= X_BEAT_BOOST;
        yVel *= Y_BEAT_BOOST;
    }
    if (xVel > MAX_X_VEL) xVel = MAX_X_VEL;
    // Upward is negative, so this caps the climb: -5.18 becomes -5.
    if (yVel <= MAX_CLIMB) yVel = MAX_CLIMB;
    // The radius reaches its 48 px limit after 12 flying updates, measured from wherever the gull
    // has flown by then.
    radius = std::min(radius + RADIUS_GROWTH, MAX_RADIUS);

    if (level->collisionsManager) {
        for (const auto& prop : level->collisionsManager->collisions) {
            auto* gull = dynamic_cast<SeagullCollision*>(prop.get());
            // Also skips this gull itself, since it is already flying.
            if (gull == nullptr || gull->FLYING) {
                continue;
            }
            if (std::hypot(gull->xPos - xPos, gull->yPos - yPos) <= radius) {
                // fly() changes only the other gull's state and not the list, so the loop can go
                // on.
                gull->fly();
            }
        }
    }
    // Only height counts here: at y 100 under a view top of 140 the difference is -40 and the gull
    // is removed.
    if (level->camera && yPos - level->camera->y() < GONE_ABOVE) {
        destroy = true;
    }
}

void SeagullCollision::updateScreenPosition(const Camera& camera)
{
    Collision::updateScreenPosition(camera);
    if (const platform::ClipPtr art = pose()) {
        // The mirror goes on the pose clip and is set on each draw, so it also reaches the flying
        // pose after the frame change.
        art->scaleX = facingRight ? -1.0 : 1.0;
    }
}

void SeagullCollision::stopSprite()
{
    if (const platform::ClipPtr running = loop()) running->stop();
}

void SeagullCollision::playSprite()
{
    if (const platform::ClipPtr running = loop()) running->play();
}

} // namespace quakemor
