#pragma once

#include <deque>
#include <vector>

#include "entities/particles/ParticlesManager.h"
#include "game/ScriptedRandom.h"

namespace quakemor {

// What the burst tests read of the pool: each big explosion's point and the delay it waits.
struct BigExplosion {
    double x;
    double y;
    double delay;
};

/// The live big explosions in the pool's slots from `first` on, in slot order.
inline std::vector<BigExplosion> bigExplosionsFrom(const ParticlesManager& pool, int first)
{
    std::vector<BigExplosion> found;
    for (std::size_t slot = static_cast<std::size_t>(first); slot < pool.particles.size(); ++slot) {
        const Particle& particle = pool.particles[slot];
        if (particle.live() && particle.particleSprite->className() == "BigExplosionParticleSprite") {
            found.push_back({particle.xPos, particle.yPos, particle.foo});
        }
    }
    return found;
}

/// Every draw of the game's random source gives `value` (for the next thousand draws).
inline void drawAlways(double value) { ScriptedRandom::Script(std::deque<double>(1000, value)); }

} // namespace quakemor
