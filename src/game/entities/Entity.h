#pragma once

#include <memory>

#include "platform/display/Clip.h"

namespace quakemor {

class AnimationManager;
class Camera;
class Level;

// The base of every moving actor of a level, the monster and the enemies: world position,
// velocity, damping, size, facing, animation state and clip, and one empty hook per
// animation state for the kinds to override.
class Entity {
public:
    Entity(Level* owner, double x, double y);
    virtual ~Entity();
    Entity(const Entity&) = delete;
    Entity& operator=(const Entity&) = delete;

    /// Pauses the running animation (the clip's gfxHandle's gfxHandle).
    virtual void stopSprite();
    virtual void playSprite();
    virtual void update() {}
    /// Places the clip at the truncated world position minus the camera's top-left, the art
    /// mirrored by facing (the art is drawn facing left).
    virtual void updateScreenPosition(const Camera& camera);

    virtual void standingAnimation() {}
    virtual void walkingAnimation() {}
    virtual void gameOverAnimation() {}
    virtual void enteringAnimation() {}
    virtual void reachingPointAnimation() {}
    virtual void goingAwayAnimation() {}
    virtual void fallingAnimation() {}
    virtual void explodingAnimation() {}
    virtual void roarAnimation() {}

    /// The running animation of the clip, or null.
    platform::ClipPtr runningAnimation() const;

    Level* level;
    double xPos; ///< world px, y downward
    double yPos;
    double originalXPos; ///< the construction point
    double originalYPos;
    double xVel = 0.0;
    double yVel = 0.0;
    double xFriction = 0.89;
    double yFriction = 0.98;
    double speed = 0.0;
    double WIDTH = 0.0; ///< px
    int HEIGHT = 0;     ///< px
    bool facingRight = true;
    std::unique_ptr<AnimationManager> animationManager; ///< the monster's own table; null for enemies
    int lastState = 0;
    int currentState = 0; ///< AnimationManager state id
    platform::ClipPtr entitySprite;
};

} // namespace quakemor
