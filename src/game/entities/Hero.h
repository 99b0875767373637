#pragma once

#include <array>
#include <memory>
#include <vector>

#include <box2d/b2_math.h>

#include "entities/Entity.h"
#include "entities/Power.h"
#include "platform/display/DisplayContainer.h"
#include "platform/display/Geometry.h"

class b2Body;
class b2Fixture;
class b2MouseJoint;
class b2RevoluteJoint;

namespace quakemor {

class Camera;
class Level;
class Properties;

// The player's monster: a heavy trunk that never turns, two head circles and a belly, one
// jointed arm (upper arm, forearm with an elbow knob) ending in a fist that a mouse joint
// pulls toward a rest point or a tap. It walks right by the level's walk switch, turns strong
// fist hits into brick explosions shaped by its power, loses energy to bullets and hurting
// bricks, dies, and breathes the mega fire. Its bodies and joints are built in HeroBody.cpp,
// its clips drawn in HeroDrawing.cpp.
class Hero final : public Entity {
public:
    using enum Power; // Hero::POWER_NONE, POWER_BOMB, POWER_THUNDER, POWER_MAGNET

    static constexpr double ARM_SCALE = 1.2;
    static constexpr double WALK_PUSH = 9.0;     ///< px/s added each walking update
    static constexpr double WALK_DAMPING = 0.89; ///< xVel factor per update
    static constexpr double MIN_PUNCH_AHEAD = 200.0;
    static constexpr int PUNCH_UPDATES = 5;     ///< the fist holds a target this long
    static constexpr int REST_BEFORE_PUNCH = 5; ///< a punch needs more updates at rest than this
    static constexpr double MIN_HIT_IMPULSE = 25.0;
    static constexpr int HIT_COOLDOWN = 10;
    static constexpr int BRICK_DAMAGE_COOLDOWN = 10;
    static constexpr int POWER_UPDATES = 300;
    static constexpr int MAGNET_UPDATES = 600;
    static constexpr int BLINK_UPDATES = 90;
    static constexpr double THUNDER_REACH = 320.0; ///< px
    static constexpr double MAX_ENERGY = 100.0;
    static constexpr int MEGA_FIRE_UPDATES = 30;
    static constexpr int MEGA_FIRE_BLAST = 15;

    /// Builds the monster at world point (x, y) px; the level's physics world must exist.
    Hero(Level& owner, double x, double y);
    ~Hero() override;

    void update() override;
    void updateScreenPosition(const Camera& camera) override;
    void stopSprite() override;
    void playSprite() override;
    void standingAnimation() override;
    void roarAnimation() override;
    void gameOverAnimation() override;

    /// A tap at world point (x, y) px; refused unless the fist has rested more than 5 updates.
    void punch(double x, double y);
    void punchEnd() {}
    /// Holds the monster at world x from its next update on.
    void freeze(double x);

    /// A fist-flagged fixture struck a brick centred at (x, y) px; called inside the step.
    void hitBrick(const b2Vec2& normal, double impulse, int x, int y);
    /// Starts a change to the bomb, the thunder or the magnet.
    void setPower(Power power);
    void resetPower();

    /// The one way energy changes.
    void addEnergy(double amount);
    /// An enemy bullet's hit.
    void inflictDamages(double damage);
    /// A hurting brick's touch, at most once per 10 updates.
    void inflictBrickDamages(double amount);

    void megaFire();
    void changeSkin(int skin);
    void destroyHero();

    // Physics, made by the constructor in this order.
    b2Body* bodyBody = nullptr; ///< the trunk
    b2Body* arm1Body = nullptr; ///< the upper arm
    b2Body* arm2Body = nullptr; ///< the forearm
    b2Body* fistBody = nullptr;
    b2Body* fistCollisionBody = nullptr; ///< static; follows the fist for the weapons' overlap test
    b2Fixture* bodyFixture = nullptr;
    b2Fixture* headFixture1 = nullptr;
    b2Fixture* headFixture2 = nullptr;
    b2Fixture* bellyFixture = nullptr;
    b2Fixture* brickFixture = nullptr; ///< the belly box
    b2Fixture* arm1Fixture = nullptr;
    b2Fixture* arm2Fixture = nullptr;
    b2Fixture* elbowFixture = nullptr;
    b2Fixture* fistFixture = nullptr;
    b2Fixture* fistCollisionFixture = nullptr;
    std::array<b2RevoluteJoint*, 3> revoluteJointsArray{}; ///< shoulder, elbow, wrist
    b2MouseJoint* mouseJoint = nullptr;

    // Clips: the front container (body, fist, forearm, elbow back, upper arm, elbow, bottom to
    // top) and the back arm copy, always of the first skin.
    platform::DisplayContainerPtr bodySprite;
    platform::ClipPtr fistSprite;
    platform::ClipPtr arm2Sprite;
    platform::ClipPtr elbowBackSprite;
    platform::ClipPtr arm1Sprite;
    platform::ClipPtr elbowSprite;
    platform::DisplayContainerPtr backArmSprite;
    platform::ClipPtr _fistSprite;
    platform::ClipPtr _arm2Sprite;
    platform::ClipPtr _elbowBackSprite;
    platform::ClipPtr _arm1Sprite;
    platform::ClipPtr _elbowSprite;

    // Walk and punch.
    double maxXPos = 0.0; ///< the farthest x reached
    bool FREEZE = false;
    double freezeAtX = 0.0;
    int FIST_STATE = 0;           ///< 0 the fist rests, 1 a punch is under way
    int fist_punch_counter_1 = 0; ///< updates spent on the current punch
    int fist_punch_counter_2 = 0; ///< updates at rest since the last punch ended
    double punch_target_x = 0.0;
    double punch_target_y = 0.0;
    int firstRoarDelay = 0; ///< counts to the first roar; -1 once sent

    // Energy and death.
    double ENERGY = MAX_ENERGY;
    double RAGE = 0.0;
    int lastBrickDamages = 0; ///< updates since the last hurting-brick damage, held at 10
    int gameOverCounter1 = 0;
    int gameOverCounter2 = 0;

    // Hits and powers.
    Power CURRENT_POWER = POWER_NONE;
    bool POWER_CHANGING = false;
    Power POWER_TO_ADD = POWER_NONE;
    int POWER_TIMER = 0;   ///< updates left of the power in force
    int POWER_COUNTER = 0; ///< updates between blinks
    int lastHit = 0;       ///< updates since the last accepted fist hit, held at 10
    bool CAST_THUNDER_FLAG = false;
    b2Vec2 thunder_p1{0.0f, 0.0f}; ///< the ray's start and end, metres
    b2Vec2 thunder_p2{0.0f, 0.0f};
    b2Vec2 fistLastPosition{0.0f, 0.0f}; ///< at the end of the last update, metres
    b2Vec2 elbowLastPosition{0.0f, 0.0f};
    std::vector<b2Body*> affectedByLaser;
    platform::Point firstPoint; ///< entry points of the last ray, px
    platform::Point lastPoint;
    double angleBetween = 0.0; ///< radians

    // Looks.
    double eyeYShift = 0.0;

    // Mega fire.
    int MEGA_FIRE_COUNTER = -1;
    double _fire_y_vel = 0.0;
    bool go_down = true;

private:
    // Pause hooks: the running animation, a change animation between its holds, the magnet.
    void setSpritesPlaying(bool playing);
    void buildClips();
    void buildBodies(double x, double y);
    void buildRules();
    /// Drops the joint handles, destroys the joints and bodies, and clears every physics handle.
    void destroyBodies();

    void walk();
    void placeTrunk();
    void pullFist();
    void castThunder();
    void runPower();
    void endPowerInForce();
    void deathStep();
    void megaFireStep();
    void setPowerFrame(int frame);

    void drawLimb(const platform::ClipPtr& clip, const b2Fixture* fixture, const b2Body* body,
                  const Camera& camera) const;
    void drawElbow(const Camera& camera);
    void drawEye();
    void drawBackArm();

    /// The body clip's pose clip (standing, defeat, roar) and its running animation.
    platform::ClipPtr poses() const;
    platform::ClipPtr fistChange() const;
    platform::ClipPtr elbowLooks() const;
    platform::ClipPtr elbowChange() const;

    std::unique_ptr<Properties> headProperties1_;
    std::unique_ptr<Properties> headProperties2_;
    std::unique_ptr<Properties> bellyProperties_;
    std::unique_ptr<Properties> elbowProperties_;
    std::unique_ptr<Properties> fistProperties_;
};

} // namespace quakemor
