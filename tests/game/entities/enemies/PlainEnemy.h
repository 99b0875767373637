#pragma once

#include <memory>

#include "entities/enemies/Enemy.h"
#include "entities/enemies/bullets/EnemyBulletsManager.h"
#include "levels/Level.h"

namespace quakemor {

// An enemy at a point with no body and no behaviour: what bullets and item drops read of one.
// Its single shot is a small bullet flying left.
class PlainEnemy final : public Enemy {
public:
    PlainEnemy(Level& owner, double x, double y) : Enemy(owner, x, y, std::make_unique<EnemyData>()) {}

    void shootSingle() override
    {
        if (level != nullptr) level->enemyBulletsManager->pushBullet(BulletKind::Small, xPos, yPos, -4, 0, 1);
    }

protected:
    void buildBody() override {}
};

} // namespace quakemor
