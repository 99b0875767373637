#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "entities/SlotPool.h"
#include "entities/enemies/bullets/BulletKind.h"
#include "entities/enemies/bullets/EnemyBullet.h"

namespace quakemor {

class Camera;
class Level;

// The pool of every shot at the monster: 128 bullet slots filled by a ring cursor. A shot
// always succeeds and takes the cursor's slot, replacing whatever bullet it holds.
class EnemyBulletsManager : public SlotPool<EnemyBulletsManager> {
public:
    static constexpr int bulletsAmount = 128;

    explicit EnemyBulletsManager(Level& owner);

    /// Fires a bullet of the kind from world point (x, y) px at (xVel, yVel) px per update, its
    /// clip turned by `rotation` degrees; a start above world y 160 fires nothing. The pool
    /// makes the clip, so a shot that is dropped makes nothing. Wave mode 1 and 2 are the two
    /// opposite boss waves. Each shot is counted under `shooter` (a behaviour id or the
    /// firing class's name), fired or dropped, so authors can see which shooters sit too high.
    void pushBullet(BulletKind kind, double x, double y, double xVel, double yVel, double friction, int waveMode = 0,
                    double rotation = 0.0, std::string_view shooter = "unnamed");
    /// Marks every live bullet dead: each runs one more update, in which it can still be
    /// blocked by the fist but can no longer hurt, and then goes.
    void setEnemyBulletsDead();

    // update, updateScreenPosition, stopAllSprites, playAllSprites: the level's passes, from SlotPool.
    /// Takes every bullet out of the world layer and drops the level; safe to call twice.
    void destroyEnemyBulletsManager();
    /// The array the shared passes run over.
    std::array<EnemyBullet, bulletsAmount>& slots() { return bullets; }

    std::array<EnemyBullet, bulletsAmount> bullets;
    int lastUsedBullet = 0; ///< the ring cursor
    int bulletsFired = 0;   ///< shots accepted in this level
    std::map<std::string, int, std::less<>> shotsFired;   ///< shooter -> shots accepted in this level
    std::map<std::string, int, std::less<>> shotsDropped; ///< shooter -> shots refused in this level
    Level* level;
};

} // namespace quakemor
