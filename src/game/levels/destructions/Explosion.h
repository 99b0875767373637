#pragma once

namespace quakemor {

class Level;

// One queued blast: it waits out its delay, then every brick within its small radius loses
// its energy, props are tested against its big radius, and the loose bodies are pushed.
class Explosion {
public:
    Explosion(Level& owner, double blastEnergy, int x, int y, int delayFrames, int propRadius, int brickRadius,
              double pushPower);

    /// Counts the delay down and resolves once it has run out.
    void update();
    void destroyExplosion() { level = nullptr; }

    struct Origin {
        int x = 0;
        int y = 0;
    };

    Level* level;
    Origin origin;          ///< whole layout px
    bool triggered = false; ///< resolved
    int delay;              ///< frames still to wait; resolves when 0 or less at an update
    int smallRadius;        ///< px: reach for bricks and for the push; also picks the sound
    int bigRadius;          ///< px: reach for props
    double power;           ///< the push given to loose bodies, kg m/s
    double energy;          ///< what each brick reached loses

private:
    void resolve();
};

} // namespace quakemor
