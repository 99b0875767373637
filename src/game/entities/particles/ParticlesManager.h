#pragma once

#include <memory>

#include "platform/display/Clip.h"

namespace quakemor {

class Camera;
class Level;
class Properties;

// Stand-in for the particle pool until the monster and particles land: every spawn is
// accepted and shows nothing.
class ParticlesManager {
public:
    static constexpr int POOL_SIZE = 1024;

    explicit ParticlesManager(Level& owner) : level(&owner) {}

    void update() {}
    void updateScreenPosition(const Camera&) {}
    void stopAllSprites() {}
    void playAllSprites() {}
    void destroyParticlesManager() { level = nullptr; }

    void pushParticle(const platform::ClipPtr&, double, double, double, double, double) {}
    void createBigExplosion(double, double, int = 0) {}
    void createDebrisParticles(const platform::ClipPtr&, double, double, const Properties*) {}
    void createBrickSmoke(const platform::ClipPtr&, double, double) {}

    Level* level;
};

} // namespace quakemor
