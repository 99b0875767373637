#pragma once

#include "entities/DampedMotion.h"
#include "entities/particles/ParticleKind.h"
#include "platform/display/Clip.h"

namespace quakemor {

class Camera;
class Level;

// One slot of the particle pool: a clip in the world layer with a position, a velocity damped
// by a friction factor each update, and the rule of its clip's class.
class Particle : public DampedMotion {
public:
    /// Fills the slot; a clip it still held leaves the world layer at once, with no end effect.
    void assignNewValues(const platform::ClipPtr& clip, double x, double y, double vx, double vy, double damping);
    /// Takes the clip out of the world layer and frees the slot.
    void removeSprite();
    /// The common motion step, then the kind's rule; the rule may raise `dead`.
    void update();
    void updateScreenPosition(const Camera& camera);
    void stopSprite();
    void playSprite();

    bool live() const { return particleSprite != nullptr; }
    const platform::ClipPtr& sprite() const { return particleSprite; }

    platform::ClipPtr particleSprite; ///< null: the slot is free
    ParticleKind kind = ParticleKind::Other;
    bool dead = false;
    double foo = 0.0;  ///< per kind: a delay, a phase or a spin direction
    double foo2 = 0.0; ///< stored, read by no kind
    int counter_explosion = 0;
    int smokeSonCreationDelay = -1; ///< a smoke puff's countdown to its split, -1 until armed
    bool updateScreenPositionOnce = true;
    Level* level = nullptr;

private:
    void bigExplosionStep();
    void fragmentStep();
    void smokeStep(double scaleStep, double threshold, const char* childClass);
    /// The pause rule: whether the kind is stopped and restarted at its present frame.
    bool pausable() const;
};

} // namespace quakemor
