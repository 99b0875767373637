/*
 * Passes the "Guy5CollisionSprite" clip name to GuyCollision, whose code supplies all of the
 * behaviour.
 */
#pragma once

#include "levels/collisions/GuyCollision.h"

namespace quakemor {

// Bystander look 5.
class Guy5Collision final : public GuyCollision {
public:
    Guy5Collision(Level& owner, double x, double y) : GuyCollision(owner, x, y, "Guy5CollisionSprite") {}
};

} // namespace quakemor
