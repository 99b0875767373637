/*
 * Supplies only a sprite name; the rest of its behaviour comes from GuyCollision unchanged.
 */
#pragma once

#include "levels/collisions/GuyCollision.h"

namespace quakemor {

// Bystander look 1.
class Guy1Collision final : public GuyCollision {
public:
    Guy1Collision(Level& owner, double x, double y) : GuyCollision(owner, x, y, "Guy1CollisionSprite") {}
};

} // namespace quakemor
