#pragma once

#include <array>

#include "entities/SlotPool.h"
#include "entities/particles/Particle.h"
#include "platform/display/Clip.h"

namespace quakemor {

class Camera;
class Level;
class Properties;

// The pool of every short-lived effect of a level: 1024 particle slots filled by a ring cursor.
// A spawn always succeeds and takes the cursor's slot, whatever it holds, so the pool shows the
// newest 1024 particles at most.
class ParticlesManager : public SlotPool<ParticlesManager> {
public:
    static constexpr int particlesAmount = 1024;

    explicit ParticlesManager(Level& owner);

    /// Spawns a particle of the clip's kind at (x, y) px moving (xVel, yVel) px per update;
    /// `behind` puts it behind everything in the world layer.
    Particle* pushParticle(const platform::ClipPtr& clip, double x, double y, double xVel, double yVel,
                           double friction, bool behind = false, double foo = 0.0, double foo2 = 0.0);
    /// The same, always behind everything.
    void pushBackParticle(const platform::ClipPtr& clip, double x, double y, double xVel, double yVel,
                          double friction, bool behind = false, double foo = 0.0, double foo2 = 0.0);

    /// A big explosion that stays hidden for `delay` updates (a fraction is dropped), throwing
    /// medium explosions meanwhile.
    void createBigExplosion(double x, double y, double delay = 0.0);
    /// Three big explosions staggered in time, each at a point drawn in the square of side
    /// `side` px whose top-left corner is (x + offset, y + offset): the first at once, the
    /// second after `stagger` updates plus a whole number below `stagger`, the third after
    /// twice as many plus one below that. Each burst draws its x, its y, then its delay.
    void createBigExplosionBurst(double x, double y, double offset, double side, int stagger);
    /// One medium puff in the brick-sized box below and right of (x, y).
    void createBrickSmoke(const platform::ClipPtr& brickSprite, double x, double y);
    /// Falling fragments of the brick around its centre; glass shatters into more.
    void createDebrisParticles(const platform::ClipPtr& brickSprite, double x, double y, const Properties* properties);
    void createBigDebrisSmoke(const platform::ClipPtr& clip, double x, double y);
    /// One burning fragment that waits a moment, then falls trailing smoke.
    void createSmallTntFireParticles(double x, double y);
    /// Spawns nothing; called beside explosion clips.
    void createTntFireParticles(double, double) {}

    // update, updateScreenPosition, stopAllSprites, playAllSprites: the level's passes, from SlotPool.
    void destroyParticlesManager();
    /// The array the shared passes run over.
    std::array<Particle, particlesAmount>& slots() { return particles; }

    std::array<Particle, particlesAmount> particles;
    int lastUsedParticle = 0; ///< the ring cursor
    Level* level;
    bool BACK_FLAG = false; ///< raised while pushBackParticle runs
};

} // namespace quakemor
