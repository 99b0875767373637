#pragma once

#include "levels/standins/Collision.h"

namespace quakemor {

class Level;

// Stand-in for the punch machine until the level props land: it takes the first punch and
// writes the level's multiplier, but has no body and never arms the win.
class PunchMachineCollision final : public Collision {
public:
    PunchMachineCollision(Level& owner, double atX, double atY) : Collision(atX, atY), level(&owner) {}

    void hitPunch(double impulse);

    Level* level;
    bool punched = false;
};

} // namespace quakemor
