#pragma once

#include <vector>

class b2Fixture;

namespace quakemor {

// Stand-in for an enemy until the enemies land: its fixtures and the hit it is told of.
class Enemy {
public:
    std::vector<b2Fixture*> fixtures;
    bool hitAsap = false;
    bool instantDeath = false;

    void dispatchHit(bool instant = false)
    {
        hitAsap = true;
        instantDeath = instantDeath || instant;
    }
};

} // namespace quakemor
