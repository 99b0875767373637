#pragma once

#include "entities/enemies/behaviours/EnemyBehaviour.h"

namespace quakemor {

// A hovering fly: every 15 updates it darts, alternately up and down, firing a single shot
// at each of its first four darts while inside the firing window; the fifth dart carries it
// into the rising exit. The darts' speeds are set once and damped in between, so it jerks
// away and slows down.
class FlyBehaviour : public EnemyBehaviour {
public:
    /// An x speed of round(spread x random() + base) x factor, px a frame.
    struct Dart {
        double factor;
        double spread;
        double base;
    };
    /// What sets the two flies apart.
    struct Rules {
        Dart left;      ///< while lastXPositive is set
        Dart right;
        double ySpread; ///< the y speed is spread x random() + base, up or down by turns
        double yBase;
    };

    int counter = 0;            ///< updates since the last dart
    int shootCounter = 0;       ///< darts made
    bool lastXPositive = true;  ///< the next dart goes left
    bool lastYPositive = true;  ///< the next dart goes up

protected:
    FlyBehaviour(Level& owner, Enemy& driven, const Rules& rules);

    void whileEntering() override;
    void whileReachingPoint() override;
    void whileGoingAway() override;

private:
    void dart();

    Rules rules_;
};

} // namespace quakemor
