#pragma once

#include <memory>

#include "entities/enemies/PlacedEnemy.h"

namespace quakemor {

// The hovering fly: plasma shots, green glass, and the boss launches more of them.
class FlyEnemy : public PlacedEnemy {
public:
    FlyEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data);

    static const EnemyKind& Kind();
};

} // namespace quakemor
