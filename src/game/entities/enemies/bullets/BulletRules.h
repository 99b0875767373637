#pragma once

#include "Utils.h"

namespace quakemor {

// The pure rules of an enemy bullet over plain numbers: the fist and the monster's five hit
// circles, the magnet's pull, the boss bullet's wave and the kill box around the view.
// EnemyBullet feeds them from the monster and the camera.
class BulletRules {
public:
    /// Where the monster's targets are, in world px.
    struct Targets {
        Vec2 fist;  ///< the fist's centre
        Vec2 head1; ///< head circle 1's box centre
        Vec2 head2; ///< head circle 2's box centre
    };
    enum class Hit { None, Fist, Body };

    static constexpr double LOWEST_START_Y = 160.0; ///< a shot from above this world y is dropped
    static constexpr double FIST_REACH = 28.0;      ///< added to the bullet's radius
    static constexpr double MAGNET_REACH = 240.0;   ///< px; no pull from this far on
    static constexpr double MAGNET_SOFTNESS = 512.0;
    static constexpr double MAGNET_SPEEDUP = 4.0; ///< the position moves by this many velocities
    static constexpr double KILL_BOX_WIDTH = 412.0;
    static constexpr double KILL_BOX_HEIGHT = 240.0;
    static constexpr double WAVE_HEIGHT = 48.0;
    static constexpr double WAVE_STEP = 0.1; ///< radians of the wave per update: a swing takes about 63

    /// A hit is a distance strictly below the reach. The fist is tested first, also for a dead
    /// bullet; the hit circles only for a live one.
    static Hit HitTest(Vec2 bullet, double radius, const Targets& targets, bool dead);
    /// The velocity once the magnet has pulled it toward one px per update aimed at the fist,
    /// the harder the nearer; unchanged from 240 px on, and at the fist's centre, where the pull
    /// has no direction.
    static Vec2 MagnetVelocity(Vec2 bullet, Vec2 velocity, Vec2 fist);
    /// Wave mode 1 swings down first, 2 up first; any other mode keeps y.
    static double WaveY(double y, double originalY, double phase, int mode);
    /// Outside the 412 x 240 box at the camera's top-left, widened by the radius.
    static bool OutsideKillBox(Vec2 bullet, double radius, Vec2 camera);
};

} // namespace quakemor
