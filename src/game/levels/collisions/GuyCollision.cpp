/*
 * Drives a bystander through two frames of its main clip, each holding its own running animation
 * under "gfxHandle". While ESCAPING is false, update() compares positions with the hero; scared()
 * then switches the frame once, and later updates only wait for the flight to end and set destroy.
 */
#include "levels/collisions/GuyCollision.h"

#include "entities/Hero.h"
#include "levels/Level.h"

namespace quakemor {

GuyCollision::GuyCollision(Level& owner, double x, double y, const char* clipClass) : Collision(owner, x, y)
{
    addMainClip(clipClass);
    collisionSprite->gotoAndStop(IDLE_FRAME);
    if (const platform::ClipPtr idle = animation()) {
        idle->gotoAndPlay(1);
    }
}

platform::ClipPtr GuyCollision::animation() const
{
    return collisionSprite ? collisionSprite->clip("gfxHandle") : nullptr;
}

// Dereferences collisionSprite, so callers test it first. The main clip's frame is checked as well
// because the idle loop's own frame numbers must not count as a flight.
bool GuyCollision::flightOver() const
{
    // At or past the frame, so a flight that ran on during a pause still ends.
    const platform::ClipPtr flight = animation();
    return collisionSprite->currentFrame() == FLEEING_FRAME && flight && flight->currentFrame() >= GONE_FRAME;
}

void GuyCollision::update()
{
    if (level == nullptr || !collisionSprite) {
        return;
    }
    if (!ESCAPING) {
        // With the bystander at 1000, a hero at 720 leaves a gap of 280 and nothing happens; at
        // 721 the gap is 279 and it flees.
        if (level->hero && IsScaredBy(xPos, level->hero->xPos)) {
            scared();
        }
        return;
    }
    if (flightOver()) {
        destroy = true;
    }
}

void GuyCollision::scared()
{
    ESCAPING = true;
    // The frame changes before animation() is called, so the lookup finds the flight and not the
    // idle loop.
    collisionSprite->gotoAndStop(FLEEING_FRAME);
    if (const platform::ClipPtr flight = animation()) {
        flight->gotoAndPlay(1);
    }
}

void GuyCollision::stopSprite()
{
    if (!collisionSprite || flightOver()) {
        return;
    }
    if (const platform::ClipPtr running = animation()) running->stop();
}

void GuyCollision::playSprite()
{
    // A finished flight is left as it is, waiting for update() to mark it for removal.
    if (!collisionSprite || flightOver()) {
        return;
    }
    if (const platform::ClipPtr running = animation()) running->play();
}

} // namespace quakemor
