#pragma once

#include "entities/enemies/behaviours/EnemyBehaviour.h"

namespace quakemor {

// A tank, which the physics engine drives from birth: it stands until it is hit, firing its
// primary shot in pairs by a timer that runs only inside the firing window (30 updates to the
// first shot, 30 to 59 more to the second, 120 after that to the next pair). The driving one
// also rolls right at 1 px a frame for up to 288 px from its birth x, short of 32 px before
// the view's right edge, and keeps itself level there until its shooting is locked.
class TankBehaviour : public EnemyBehaviour {
public:
    int counter = 0;  ///< the firing timer
    int counter2 = 0; ///< shots since the last long pause

protected:
    TankBehaviour(Level& owner, Enemy& driven, bool drives);

    void whileEntering() override;
    void whileStanding() override;

private:
    void fireTimer();
    void drive();

    bool drives_;
};

} // namespace quakemor
