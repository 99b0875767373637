#pragma once

#include "platform/display/Clip.h"
#include "platform/display/Geometry.h"

class b2Body;
class b2Fixture;

namespace quakemor {

class Camera;
class Level;

// The base of the level's interactive props (bystanders, seagulls, the punch machine): a
// world position, a main clip on the world layer and, for the machine only, a body.
class Collision {
public:
    Collision(Level& owner, double x, double y);
    virtual ~Collision() = default;
    Collision(const Collision&) = delete;
    Collision& operator=(const Collision&) = delete;

    virtual void stopSprite();
    virtual void playSprite();
    /// Takes the main clip off the world layer and lets go of the level.
    virtual void destroyCollision();
    virtual void update() {}
    virtual void hit() {}
    /// The main clip at the world position minus the camera's top-left, rounded.
    virtual void updateScreenPosition(const Camera& camera);
    /// An explosion going off at `origin` (px) with prop radius `bigRadius` (px): a prop whose
    /// fixture's box centre lies strictly inside is hit. Props without a body never are.
    virtual bool checkExplosionIntersection(const platform::Point& origin, double bigRadius);

    Level* level;
    double xPos; ///< world px
    double yPos;
    platform::ClipPtr collisionSprite;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    bool destroy = false; ///< finished: the manager destroys it in the same pass

protected:
    /// Makes the main clip of this class and puts it on top of the world layer.
    void addMainClip(const char* className);
};

} // namespace quakemor
