#pragma once

#include "entities/enemies/behaviours/EnemyBehaviour.h"

namespace quakemor {

// Stop-and-leave straight ahead: flies left to a stop line, holds there, fires once on the
// 30th update unless the monster comes within 176 px first, then rises out of the view.
class FrontBehaviour : public EnemyBehaviour {
public:
    /// The hook fired on the 30th standing update.
    enum class Shot { Primary, Secondary };
    /// What sets the two front behaviours apart.
    struct Rules {
        double stopLine; ///< px right of the camera's left edge
        Shot shot;
    };

    int counter = 0; ///< updates spent in Standing

protected:
    FrontBehaviour(Level& owner, Enemy& driven, const Rules& rules);

    void whileReachingPoint() override;
    void whileStanding() override;
    void whileGoingAway() override;

private:
    Rules rules_;
};

} // namespace quakemor
