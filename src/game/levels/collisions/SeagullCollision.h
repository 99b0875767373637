#pragma once

#include "levels/collisions/Collision.h"

namespace quakemor {

// A seagull: rests and now and then turns about; takes flight when the monster comes near
// and, while its scare radius grows, startles the resting gulls around it into flight, so a
// flock leaves one bird after another. It is removed once it is well above the view.
class SeagullCollision final : public Collision {
public:
    /// Resting gulls more than this far below the view's top wait for a closer monster.
    static constexpr double LOW_SEAT = 240.0;
    static constexpr double TAKE_OFF_DISTANCE = 248.0;
    static constexpr double LOW_TAKE_OFF_DISTANCE = 160.0;
    static constexpr double TURN_DELAY = 30.0;       ///< resting updates before the first turn chance
    static constexpr double TURN_DELAY_SPREAD = 20.0; ///< later chances come 30 to 50 updates apart
    static constexpr double MAX_X_VEL = 8.0;   ///< px per update
    static constexpr double MAX_CLIMB = -5.0;  ///< px per update, upward
    static constexpr double X_BEAT_BOOST = 1.5; ///< velocity factors at each wing beat
    static constexpr double Y_BEAT_BOOST = 1.2;
    static constexpr double RADIUS_GROWTH = 4.0; ///< px per flying update
    static constexpr double MAX_RADIUS = 48.0;
    static constexpr double GONE_ABOVE = -32.0; ///< removed once this far above the view's top
    static constexpr int RESTING_FRAME = 1;
    static constexpr int FLYING_FRAME = 2;

    SeagullCollision(Level& owner, double x, double y);

    /// Whether a resting gull at (x, y) takes off from a monster at heroX under a view whose
    /// top is cameraY; both distances are signed.
    static bool TakesOff(double x, double y, double heroX, double cameraY);

    void update() override;
    void updateScreenPosition(const Camera& camera) override;
    void stopSprite() override;
    void playSprite() override;
    void fly();

    double xVel = 0.0; ///< px per update, y downward
    double yVel = 0.0;
    bool facingRight = false; ///< the art faces left
    double counter1 = TURN_DELAY;
    bool FLYING = false;
    double radius = 0.0; ///< px; resting gulls within it are scared into flight

private:
    void rest();
    void flightStep();
    /// The pose clip (resting, flying) and its running loop.
    platform::ClipPtr pose() const;
    platform::ClipPtr loop() const;
};

} // namespace quakemor
