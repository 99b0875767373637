#pragma once

#include "levels/collisions/Collision.h"

namespace quakemor {

// A bystander: idles until the monster comes within reach, then runs off inside its flight
// animation and is removed once that animation has carried it out of sight.
class GuyCollision : public Collision {
public:
    /// The monster's x plus this, or more, leaves a bystander idle; the test is signed, so one
    /// the monster has already passed flees too.
    static constexpr double FLEE_DISTANCE = 280.0;
    /// The flight animation's frame by which the bystander is out of sight.
    static constexpr int GONE_FRAME = 30;
    static constexpr int IDLE_FRAME = 1;
    static constexpr int FLEEING_FRAME = 2;

    GuyCollision(Level& owner, double x, double y, const char* clipClass);

    /// Whether a bystander at x flees from a monster at heroX.
    static bool IsScaredBy(double x, double heroX) { return x - heroX < FLEE_DISTANCE; }

    void update() override;
    void stopSprite() override;
    void playSprite() override;
    void scared();

    bool ESCAPING = false;

private:
    /// The running animation: the idle loop, or the flight once fleeing.
    platform::ClipPtr animation() const;
    bool flightOver() const;
};

} // namespace quakemor
