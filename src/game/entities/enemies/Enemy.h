#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "entities/Entity.h"
#include "entities/enemies/EnemyData.h"

class b2Body;
class b2Fixture;
class b2Shape;

namespace quakemor {

class Camera;
class EnemyBehaviour;
class Level;
class Properties;

// The base of every enemy: a clip in the world layer, one dynamic body with its fixtures, and
// a behaviour that moves it. Until it is hit its own motion carries the body; once hit, the
// physics engine drives it and its position follows the body. Hits arrive only as flags set
// from the contact rules, the weapons and the mega fire; the enemy acts on them in its update.
//
// Built in two phases so that no hook of a kind runs while the base is being built: the
// kind's constructor makes the complete object with its clip, then `Make` attaches the
// behaviour (which may shift xPos) and builds the body at the resulting point.
class Enemy : public Entity {
public:
    /// The one way an enemy is made: the object, then its behaviour, then its body.
    template <typename Kind, typename... Args>
    static std::unique_ptr<Kind> Make(Args&&... args)
    {
        auto enemy = std::make_unique<Kind>(std::forward<Args>(args)...);
        Enemy& base = *enemy; // the phases are the base's, whatever access the kind gives its hooks
        base.attachBehaviour();
        base.buildBody();
        base.afterBody();
        return enemy;
    }

    ~Enemy() override;

    /// The kind's class name, as the roster counts its spawns.
    virtual std::string_view className() const { return "Enemy"; }
    /// Only the boss: the mega fire spares it and enemies striking it hurt it.
    virtual bool isBoss() const { return false; }
    /// A hurt from an enemy striking the boss; every other enemy ignores it.
    virtual void hurtBoss() {}

    void update() override;
    /// The common placement, then the clip turned by the body's angle.
    void updateScreenPosition(const Camera& camera) override;

    virtual void shootSingle() {}
    virtual void shootPrimary() {}
    virtual void shootSecondary() {}

    /// A hit enemy collides with everything.
    void setCollidingFixtures();
    /// A hit from a contact or the missile: applied at the next update; a running burst stops.
    void dispatchHit();
    /// Removes the clip, the behaviour, the body and the record. Safe to call twice.
    virtual void destroyEnemy();

    std::unique_ptr<EnemyData> eData; ///< null for the boss
    std::unique_ptr<EnemyBehaviour> behaviour;
    b2Body* body = nullptr;
    std::vector<b2Fixture*> fixtures; ///< every fixture of `body`, in creation order
    bool hitAsap = false;             ///< a hit is pending
    bool destroy = false;             ///< finished: the roster destroys it after this update
    bool PHYSICS_ENABLED = false;     ///< the engine moves the body; never switched back off
    bool ALIVE = true;                ///< false once `dispatchHit` struck it
    bool primaryShootSequence = false;
    int counter = 0; ///< updates since the running burst started
    bool LOCK_SHOOTING = false;

protected:
    /// x and y are truncated, then the record's shift is added to x and truncated again (a
    /// shift that is not a number gives x 0).
    Enemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data);

    /// The kind's body and fixtures, at (xPos, yPos).
    virtual void buildBody() = 0;
    /// The kind's own additions once the body exists (markers, physics mode, a missile).
    virtual void afterBody() {}

    /// Makes the dynamic body at (xPos, yPos) that the fixtures go on.
    void createBody();
    /// A fixture on `body` with its own record flagged as an enemy; appended to `fixtures`.
    b2Fixture* addBox(double halfWidth, double halfHeight, double offsetX, double offsetY, double density,
                      std::uint16_t category, std::uint16_t mask);
    b2Fixture* addCircle(double radius, double offsetX, double offsetY, double density, std::uint16_t category,
                         std::uint16_t mask);

private:
    void attachBehaviour();
    b2Fixture* addFixture(const b2Shape& shape, double density, std::uint16_t category, std::uint16_t mask);
    std::vector<std::unique_ptr<Properties>> records_; ///< one per fixture, same order
};

} // namespace quakemor
