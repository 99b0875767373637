/*
 * Differs from the first look only in the sprite name given to GuyCollision.
 */
#pragma once

#include "levels/collisions/GuyCollision.h"

namespace quakemor {

// Bystander look 2.
class Guy2Collision final : public GuyCollision {
public:
    Guy2Collision(Level& owner, double x, double y) : GuyCollision(owner, x, y, "Guy2CollisionSprite") {}
};

} // namespace quakemor
