/*
 * Holds what props share by default: a clip placed relative to the camera, and a distance test
 * that turns an explosion into a call to the virtual hit(). Once destroyCollision has run the clip
 * is null, and the base sprite and position methods do nothing.
 */
#include "levels/collisions/Collision.h"

#include "Utils.h"
#include "levels/Camera.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"
#include "platform/physics/FixtureBox.h"

namespace quakemor {

Collision::Collision(Level& owner, double x, double y) : level(&owner), xPos(x), yPos(y) {}

void Collision::addMainClip(const char* className)
{
    collisionSprite = platform::ArtCatalogue::Create(className);
    // Without a world layer the clip is still kept, only not attached.
    if (Utils::world) {
        Utils::world->addChild(collisionSprite);
    }
}

void Collision::stopSprite()
{
    if (collisionSprite) collisionSprite->stop();
}

void Collision::playSprite()
{
    if (collisionSprite) collisionSprite->play();
}

void Collision::destroyCollision()
{
    if (collisionSprite) {
        collisionSprite->removeFromParent();
        collisionSprite.reset();
    }
    level = nullptr;
}

void Collision::updateScreenPosition(const Camera& camera)
{
    if (!collisionSprite) {
        return;
    }
    collisionSprite->x = platform::roundHalfUp(xPos - camera.x());
    collisionSprite->y = platform::roundHalfUp(yPos - camera.y());
}

bool Collision::checkExplosionIntersection(const platform::Point& origin, double bigRadius)
{
    if (body == nullptr || fixture == nullptr) {
        return false;
    }
    const platform::Point centre = platform::fixtureCentre(*fixture);
    const double dx = centre.x - origin.x;
    const double dy = centre.y - origin.y;
    // Squares are compared, so no root is needed: an offset of (30, 40) gives 2500, which is no
    // hit at radius 50.
    if (dx * dx + dy * dy < bigRadius * bigRadius) {
        hit();
        return true;
    }
    return false;
}

} // namespace quakemor
