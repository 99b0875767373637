#pragma once

#include <memory>

#include "entities/enemies/PlacedEnemy.h"

namespace quakemor {

// The helicopter: a three-shot burst, a single shot and a dropped missile.
class HeliEnemy : public PlacedEnemy {
public:
    HeliEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data);

    static const EnemyKind& Kind();
};

} // namespace quakemor
