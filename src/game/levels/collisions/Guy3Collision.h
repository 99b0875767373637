/*
 * Adds nothing to GuyCollision but the sprite name passed to its constructor.
 */
#pragma once

#include "levels/collisions/GuyCollision.h"

namespace quakemor {

// Bystander look 3.
class Guy3Collision final : public GuyCollision {
public:
    Guy3Collision(Level& owner, double x, double y) : GuyCollision(owner, x, y, "Guy3CollisionSprite") {}
};

} // namespace quakemor
