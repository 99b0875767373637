#pragma once

namespace quakemor {

// Motion without the physics engine, as particles and enemy bullets move: a world position
// in px and a velocity in px per update that a friction factor damps before each move.
struct DampedMotion {
    double xPos = 0.0; ///< world px, y downward
    double yPos = 0.0;
    double xVel = 0.0; ///< px per update
    double yVel = 0.0;
    double friction = 1.0; ///< velocity factor per update: 1 keeps the speed, 0 never moves

    void setMotion(double x, double y, double vx, double vy, double damping)
    {
        xPos = x;
        yPos = y;
        xVel = vx;
        yVel = vy;
        friction = damping;
    }
    void damp()
    {
        xVel *= friction;
        yVel *= friction;
    }
    /// Moves by `steps` times the velocity.
    void move(double steps = 1.0)
    {
        xPos += xVel * steps;
        yPos += yVel * steps;
    }
};

} // namespace quakemor
