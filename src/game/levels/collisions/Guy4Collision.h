/*
 * Passes the "Guy4CollisionSprite" clip name to GuyCollision, whose code supplies all of the
 * behaviour.
 */
#pragma once

#include "levels/collisions/GuyCollision.h"

namespace quakemor {

// Bystander look 4.
class Guy4Collision final : public GuyCollision {
public:
    Guy4Collision(Level& owner, double x, double y) : GuyCollision(owner, x, y, "Guy4CollisionSprite") {}
};

} // namespace quakemor
