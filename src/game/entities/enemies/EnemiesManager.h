#pragma once

#include <memory>
#include <vector>

#include "entities/enemies/Enemy.h"

namespace quakemor {

class Camera;
class Level;

// Stand-in for the enemy roster until the enemies land: no enemy is ever made.
class EnemiesManager {
public:
    explicit EnemiesManager(Level& owner) : level(&owner) {}

    void update() {}
    void updateScreenPosition(const Camera&) {}
    void stopAllSprites() {}
    void playAllSprites() {}
    void destroyEnemiesManager()
    {
        enemies.clear();
        level = nullptr;
    }
    void hurtBoss() { ++bossHurts; }
    void createLastBoss() { ++bossesCreated; }
    void hurtEnemies() {}

    Level* level;
    std::vector<std::unique_ptr<Enemy>> enemies; ///< empty slots stay
    int bossHurts = 0;
    int bossesCreated = 0;
};

} // namespace quakemor
