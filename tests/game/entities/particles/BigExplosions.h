#pragma once

#include <gtest/gtest.h>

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

/// The three staggered explosions of one burst from slot `first` on: each at (x, y), within
/// `tolerance` px (0: exactly), after its delay.
inline void expectBurst(const ParticlesManager& pool, int first, double x, double y, const double (&delays)[3],
                        double tolerance = 0.0)
{
    const std::vector<BigExplosion> bursts = bigExplosionsFrom(pool, first);
    ASSERT_EQ(bursts.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        if (tolerance == 0.0) {
            EXPECT_DOUBLE_EQ(bursts[k].x, x) << k;
            EXPECT_DOUBLE_EQ(bursts[k].y, y) << k;
        } else {
            EXPECT_NEAR(bursts[k].x, x, tolerance) << k;
            EXPECT_NEAR(bursts[k].y, y, tolerance) << k;
        }
        EXPECT_DOUBLE_EQ(bursts[k].delay, delays[k]) << k;
    }
}

/// Every draw of the game's random source gives `value` (for the next thousand draws).
inline void drawAlways(double value) { ScriptedRandom::Script(std::deque<double>(1000, value)); }

} // namespace quakemor
