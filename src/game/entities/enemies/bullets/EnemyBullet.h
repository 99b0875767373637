#pragma once

#include "entities/DampedMotion.h"
#include "entities/enemies/bullets/BulletKind.h"
#include "platform/display/Clip.h"

namespace quakemor {

class Camera;
class Level;
struct BulletKindData;

// One slot of the enemy bullet pool: a clip in the world layer with a position, a velocity
// damped by a friction factor each update, and the rule of its kind. It moves without the
// physics engine and reaches the monster only through distance tests.
class EnemyBullet : public DampedMotion {
public:
    /// Fills the slot; a bullet it still held leaves the world layer at once, with no effect.
    void assignNewValues(BulletKind bulletKind, const platform::ClipPtr& clip, double x, double y, double vx,
                         double vy, double damping, int waveMode);
    /// The velocity step, the move, the kind's rule, the hit tests and the kill box; any of them
    /// may raise `dead`. A cluster bullet that bursts may have its slot refilled by the burst.
    void update();
    void updateScreenPosition(const Camera& camera);
    void stopSprite();
    void playSprite();
    /// Takes the clip and its marker out of the world layer and frees the slot.
    void removeSprite();

    bool live() const { return bulletSprite != nullptr; }
    const platform::ClipPtr& sprite() const { return bulletSprite; }
    const BulletKindData& data() const;

    platform::ClipPtr bulletSprite; ///< null: the slot is free
    platform::ClipPtr hitSprite;    ///< level 1's hint marker over the bullet, else null
    BulletKind kind = BulletKind::Small;
    double originalYPos = 0.0; ///< the firing line, the centre of a boss bullet's wave
    double radius = 0.0;       ///< px
    int damages = 0;
    int foo = 0;         ///< the wave mode: 0 none, 1 and 2 the two opposite boss waves
    double counter = 0.0; ///< updates of a missile or cluster bullet; a boss bullet's wave phase
    bool dead = false;
    Level* level = nullptr;

private:
    /// The kind's own motion; false when the bullet burst, after which the slot may hold
    /// another bullet and nothing more of this update runs.
    bool kindMotion();
    void hitTests();
    void killBox();
    /// Ends the bullet with its kind's effect; `blocked`: by the fist.
    void impact(bool blocked);
    void burst();
    void smokePuff();
};

} // namespace quakemor
