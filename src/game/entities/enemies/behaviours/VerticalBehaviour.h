#pragma once

#include "entities/enemies/behaviours/EnemyBehaviour.h"

namespace quakemor {

// Pass-through straight up or straight down at 2 px a frame, level, until 32 px past the
// view's top or bottom edge; the shooting ones fire single shots on the 60th, 75th and 90th
// update. It never sets an x speed, so it drifts left on screen as the view scrolls.
class VerticalBehaviour : public EnemyBehaviour {
public:
    /// What sets the four vertical behaviours apart.
    struct Rules {
        double ySpeed; ///< px a frame, negative upward
        bool shoots;
    };

    int counter = 0; ///< updates spent in ReachingPoint

protected:
    VerticalBehaviour(Level& owner, Enemy& driven, const Rules& rules);

    void whileReachingPoint() override;
    void whileGoingAway() override;

private:
    bool pastExitLine() const;

    Rules rules_;
};

} // namespace quakemor
