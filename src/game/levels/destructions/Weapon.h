#pragma once

#include <memory>
#include <vector>

#include "platform/display/Clip.h"
#include "platform/physics/JointDestructionListener.h"
#include "platform/physics/PhysicsHelpers.h"

namespace quakemor {

class Camera;
class Level;
class Properties;

// A loose physics object of the level that breaks when it strikes bricks or an enemy. The fist
// never grabs one: it only glows while the fist's pick-up circle is over it. Hits arrive from
// the contact rules and only count or set flags; the weapons' manager removes a finished one.
class Weapon {
public:
    /// Updates after a counted hit before the next hit counts.
    static constexpr int HIT_COOLDOWN = 10;
    /// A sprite whose screen x is left of this is hidden.
    static constexpr double HIDE_LEFT = -64.0;
    /// A sprite whose screen x is beyond the camera's x plus this is hidden.
    static constexpr double HIDE_RIGHT = 384.0;

    /// x and y: the creation point in world px, where the kind makes its body.
    Weapon(Level& owner, int x, int y);
    virtual ~Weapon();
    Weapon(const Weapon&) = delete;
    Weapon& operator=(const Weapon&) = delete;

    /// The cooldown, then the glow while the fist's pick-up circle overlaps it.
    void update();
    /// Whether a fixture overlaps the fist's pick-up circle, whatever the filters.
    bool testOverlap() const;
    void addFilter();
    void removeFilter();
    /// Removes the pin to the ground.
    void destroyJoint();
    /// Let go: every fixture collides with everything (category 2).
    void setNewFilterData();
    virtual void updateScreenPosition(const Camera& camera);
    /// Removes the clips and the body; safe to call twice.
    virtual void destroyWeapon();
    void playSprite();
    void stopSprite();
    /// A brick contact: impulse is the largest normal impulse, (x, y) the brick's centre px.
    virtual void hitBrick(double, int, int) {}
    virtual void destructionParticles() {}
    /// Counts the hit unless the cooldown still runs.
    virtual void increaseHit();
    virtual void broken() { destroy = true; }

    /// Registers a joint handle of this weapon, so that a joint destroyed with a body clears it.
    template <typename JointType>
    void watchJoint(JointType*& joint)
    {
        if (platform::JointDestructionListener* joints = jointListener()) joints->watch(joint, &joint);
    }
    /// Destroys a joint of this weapon, if present, and empties its handle.
    template <typename JointType>
    void dropJoint(JointType*& joint)
    {
        if (platform::JointDestructionListener* joints = jointListener()) joints->forget(&joint);
        platform::destroyJoint(physicsWorld(), joint);
    }

    b2Body* body = nullptr;
    std::vector<b2Fixture*> fixtures;
    b2RevoluteJoint* revoluteJoint = nullptr; ///< the pin to the ground, or null once removed
    bool destroy = false;                     ///< finished: the manager removes it at its next update
    Level* level;
    int xPos; ///< creation point, world px; not updated
    int yPos;
    platform::ClipPtr weaponSprite;
    platform::ClipPtr weaponTargetSprite; ///< follows the weapon, above every other clip
    bool OVERLAP = false;                 ///< the fist's pick-up circle was over it at the last update
    int lastHit = 0;                      ///< updates since the last counted hit, capped at the cooldown
    int hitAmount = 0;                    ///< counted hits

protected:
    /// A fixture of the shape on `body`, with its own record flagged as a weapon.
    b2Fixture* addFixture(const b2Shape& shape, const platform::FixtureDef& definition);

private:
    platform::JointDestructionListener* jointListener() const;
    static b2World* physicsWorld();

    std::vector<std::unique_ptr<Properties>> records_; ///< one per fixture, same order
};

} // namespace quakemor
