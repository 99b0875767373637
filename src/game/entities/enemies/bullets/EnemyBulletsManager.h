#pragma once

#include "entities/enemies/bullets/BulletKind.h"

namespace quakemor {

class Camera;
class Level;

// Stand-in for the enemy bullet pool until the enemies land: nothing ever fires.
class EnemyBulletsManager {
public:
    explicit EnemyBulletsManager(Level& owner) : level(&owner) {}

    void update() {}
    /// Fires a bullet of the kind from world point (x, y) px at (xVel, yVel) px per update, its
    /// clip turned by `rotation` degrees; a start above world y 160 fires nothing.
    void pushBullet(BulletKind, double, double, double, double, double, int = 0, double = 0.0) {}
    void setEnemyBulletsDead() {}
    void updateScreenPosition(const Camera&) {}
    void stopAllSprites() {}
    void playAllSprites() {}
    void destroyEnemyBulletsManager() { level = nullptr; }

    Level* level;
};

} // namespace quakemor
