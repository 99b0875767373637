#pragma once

#include "platform/display/Clip.h"

namespace quakemor {

class Camera;
class Hero;
class Level;

// The base of the four pick-up kinds: a still picture in the world layer, without a physics
// body, that the monster takes with its fist or by walking past it. A dropped item blinks and
// vanishes if nobody takes it; a placed one waits for the whole level.
class Item {
public:
    static constexpr double FIST_REACH = 40.0;  ///< px from the fist's body position
    static constexpr double WALK_REACH = 80.0;  ///< px between the monster's x and the item's
    static constexpr int STEADY_UPDATES = 90;   ///< then it blinks
    static constexpr int LIFETIME_UPDATES = 150; ///< then it is gone, in the next update

    /// A picture stopped on `frame` of ItemSprite at world point (x, y), at the back of the world layer.
    Item(Level& owner, double x, double y, int frame);
    virtual ~Item();
    Item(const Item&) = delete;
    Item& operator=(const Item&) = delete;

    /// Items have nothing to pause.
    virtual void stopSprite() {}
    virtual void playSprite() {}
    /// Takes the picture out of the world layer and drops the references; safe to call twice.
    virtual void destroyItem();
    /// The pick-up test, then the life count, the blink and the expiry.
    virtual void update();
    /// The kind's effect, the sound and the pick-up flourish.
    virtual void collected();
    /// The picture at the world point minus the camera's top-left, truncated, sent to the back.
    virtual void updateScreenPosition(const Camera& camera);

    /// The frame of ItemSprite that shows this kind.
    int frame() const { return frame_; }
    /// Whether the monster took it (rather than it running out).
    bool wasCollected() const { return wasCollected_; }

    Level* level;
    double originalXPos; ///< world px, the creation point; items never move
    double originalYPos;
    double xPos;
    double yPos;
    platform::ClipPtr itemSprite;
    bool destroy = false; ///< finished: the manager removes it at the end of this update
    int timeAlive = 0;    ///< updates since creation

protected:
    /// What taking it does to the monster.
    virtual void giveEffect(Hero& hero) = 0;

private:
    bool reachedBy(const Hero& hero) const;

    int frame_;
    bool wasCollected_ = false;
};

} // namespace quakemor
