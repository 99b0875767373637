#pragma once

#include <memory>

#include "entities/enemies/PlacedEnemy.h"

namespace quakemor {

// The small helicopter: a one-shot burst and a single shot; on the first level, near its
// start, it carries a hint marker that shows the player where to punch.
class SmallHeliEnemy : public PlacedEnemy {
public:
    /// Left of this x on level 1 a small helicopter shows the hint marker.
    static constexpr double HINT_LIMIT_X = 2656.0;

    SmallHeliEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data);

    static const EnemyKind& Kind();

protected:
    void afterBody() override;
};

} // namespace quakemor
