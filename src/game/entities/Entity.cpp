/*
 * Supplies the shared part of the actors: the start position, control of the nested art animation
 * and placement of the clip relative to the camera. A missing sprite or inner clip turns the
 * sprite calls into no-ops.
 */
#include "entities/Entity.h"

#include "entities/AnimationManager.h"
#include "levels/Camera.h"
#include "platform/core/Numbers.h"

namespace quakemor {

Entity::Entity(Level* owner, double x, double y) : level(owner), xPos(x), yPos(y), originalXPos(x), originalYPos(y) {}

// Defined here because the unique_ptr member needs the complete AnimationManager type, which the
// header only declares.
Entity::~Entity() = default;

platform::ClipPtr Entity::runningAnimation() const
{
    if (!entitySprite) {
        return nullptr;
    }
    const platform::ClipPtr art = entitySprite->clip("gfxHandle");
    return art ? art->clip("gfxHandle") : nullptr;
}

void Entity::stopSprite()
{
    if (const platform::ClipPtr animation = runningAnimation()) {
        animation->stop();
    }
}

void Entity::playSprite()
{
    if (const platform::ClipPtr animation = runningAnimation()) {
        animation->play();
    }
}

void Entity::updateScreenPosition(const Camera& camera)
{
    if (!entitySprite) {
        return;
    }
    entitySprite->x = platform::truncateToInt(xPos - camera.x());
    entitySprite->y = platform::truncateToInt(yPos - camera.y());
    if (const platform::ClipPtr art = entitySprite->clip("gfxHandle")) {
        art->scaleX = facingRight ? -1.0 : 1.0;
    }
}

} // namespace quakemor
