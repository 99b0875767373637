#pragma once

namespace quakemor {

class Camera;
class Level;

// Stand-in for the enemy bullet pool until the enemies land: nothing ever fires.
class EnemyBulletsManager {
public:
    explicit EnemyBulletsManager(Level& owner) : level(&owner) {}

    void update() {}
    void setEnemyBulletsDead() {}
    void updateScreenPosition(const Camera&) {}
    void stopAllSprites() {}
    void playAllSprites() {}
    void destroyEnemyBulletsManager() { level = nullptr; }

    Level* level;
};

} // namespace quakemor
