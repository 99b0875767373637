#pragma once

#include "entities/enemies/behaviours/EnemyBehaviour.h"

namespace quakemor {

// Stop-and-leave that paces the walking monster: flies left to 32 px short of the view's right
// edge, then climbs beyond a line 16 px above its birth height and fires, dives beyond one
// 16 px below it and fires, and rises out of the view. While it fires it falls back toward
// the monster at 0.8 of its pace.
class SecondaryKeepAtDistanceFront final : public EnemyBehaviour {
public:
    SecondaryKeepAtDistanceFront(Level& owner, Enemy& driven);

    int counter = 0;  ///< updates since the phase began
    int counter2 = 0; ///< updates spent beyond the turning line
    bool REACH_UP_POINT = true;
    bool REACH_DOWN_POINT = false;
    bool SLOW_DOWN = false; ///< pace at 0.8 on the next update

protected:
    void whileReachingPoint() override;
    void whileStanding() override;
    void whileGoingAway() override;

private:
    /// One update of a phase beyond the turning line; true when the phase is over.
    bool beyondLine();
};

} // namespace quakemor
