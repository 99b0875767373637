#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// A turret on a building's face. Once the view has reached it, it waits 30 updates, then
// sweeps its cannon 20 degrees up and down once, firing a spinning bullet every fifth sweep
// update, pauses and sweeps again. Knocked off or shifted on its brick, it never fires again.
class TurretDecoration final : public LevelDecoration {
public:
    static constexpr int SWEEP_AFTER = 30;        ///< updates in the window before a sweep
    static constexpr double SWEEP_STEP = 0.1;     ///< radians of phase per sweep update
    static constexpr double SWEEP_DEGREES = 20.0; ///< the cannon's greatest tilt, clockwise up
    static constexpr int SHOT_GAP = 4;            ///< a shot once the bullet counter passes it
    static constexpr double MUZZLE = 8.0;         ///< px from the turret's point
    static constexpr double BULLET_SPEED = 4.0;   ///< px per update
    static constexpr double PAUSE = 60.0;         ///< the pause after a sweep: 60 to 89 updates more
    static constexpr double PAUSE_SPREAD = 30.0;
    static constexpr int DAMAGED_FRAME = 3;       ///< of gfxHandle

    TurretDecoration(Level& owner, double x, double y);

    void update() override;
    void damage() override;
    void stopSprite() override;
    void playSprite() override;

    int shootCounter = 0;   ///< updates in the window; negative during the pause after a sweep
    int bulletCounter = 0;  ///< sweep updates since the last shot, counted on across sweeps
    double sinCounter = 0.0; ///< the sweep's phase, radians
    bool DO_NOT_CHECK = false; ///< failed the undisturbed test: it never acts again

private:
    void sweep();
    void shoot(double degrees);
    platform::ClipPtr cannon() const;
};

} // namespace quakemor
