#pragma once

#include <memory>

#include "levels/collisions/Collision.h"
#include "levels/collisions/PunchMachineReel.h"

class b2PrismaticJoint;

namespace quakemor {

class Properties;

// The arcade cabinet that ends every level. Its pad slides on a prismatic joint toward a
// target inside the cabinet: locked until the monster comes near, then free to the right.
// The first time the pad touches the target the machine draws the multiplier, shakes and
// spins its reel; as the reel comes to rest the monster roars, the multiplier is stored as
// the power-up with 3 uses, and once the strip has settled on its line the win is armed.
class PunchMachineCollision final : public Collision {
public:
    // Bodies around the record's point (x, y), px.
    static constexpr double CABINET_DX = 28.0;
    static constexpr double CABINET_DY = 70.0;
    static constexpr double CABINET_HALF_WIDTH = 28.0;
    static constexpr double CABINET_HALF_HEIGHT = 69.5;
    static constexpr double PAD_DX = -8.0;
    static constexpr double PAD_DY = 75.0;
    static constexpr double PAD_RADIUS = 32.0;
    static constexpr double PAD_DENSITY = 50.0;
    static constexpr double PAD_RESTITUTION = 0.5;
    static constexpr double TARGET_DX = 38.0;
    static constexpr double TARGET_DY = 76.0;
    static constexpr double TARGET_HALF_WIDTH = 6.0;
    static constexpr double TARGET_HALF_HEIGHT = 14.0;
    static constexpr double CABINET_RESTITUTION = 0.2;
    static constexpr double JOINT_DX = 16.0;
    static constexpr double JOINT_DY = 75.0;
    // The pad's travel from its rest position, px.
    static constexpr double FREE_TRAVEL = 8000.0;
    static constexpr double PRESSED_TRAVEL = 8.0; ///< the pad touches the target here
    // The pad is freed once the cabinet is this near the view's left edge or the monster.
    static constexpr double ENABLE_VIEW_DISTANCE = 368.0;
    static constexpr double ENABLE_HERO_DISTANCE = 320.0;
    static constexpr int POWER_UP_USES = 3;
    static constexpr double HINT_DX = -16.0;
    static constexpr double HINT_SCALE = 1.5;
    static constexpr double SHAKE_PHASE_STEP = 0.8;
    static constexpr double SHAKE_START = 2.0; ///< px
    static constexpr double SHAKE_DECAY = 0.95;

    /// The machine at the record's point; `width` is not used.
    PunchMachineCollision(Level& owner, double x, double y, double width = 0.0);
    ~PunchMachineCollision() override;

    /// Whether the pad is freed for a cabinet at cabinetX under a view whose left edge is at
    /// cameraX with the monster at heroX.
    [[nodiscard]] static bool ShouldEnable(double cabinetX, double cameraX, double heroX);
    /// The level's multiplier for a draw r in [0, 1): 1 to 4, always 4 on levels 1 and 2.
    [[nodiscard]] static int DrawMultiplier(double r, int levelNumber);

    void update() override;
    /// The pad touched the target; called inside the physics step. Only the first call counts,
    /// whatever the impulse.
    void hitPunch(double impulse);
    void updateScreenPosition(const Camera& camera) override;
    // The machine's clips run on through a pause.
    void stopSprite() override {}
    void playSprite() override {}
    void destroyCollision() override;

    /// The pad's travel to the right of its rest position, px.
    [[nodiscard]] double padTravel() const;

    b2Body* body2 = nullptr; ///< the pad
    b2Fixture* fixture2 = nullptr;
    b2Body* body3 = nullptr; ///< the target
    b2Fixture* fixture3 = nullptr;
    b2PrismaticJoint* joint = nullptr; ///< cabinet to pad; cleared if it goes with a body

    platform::ClipPtr punchSprite; ///< the pad
    platform::ClipPtr hitSprite;   ///< the hint that marks the pad, level 1 only
    platform::ClipPtr multiplier;  ///< the reel strip, a child of the cabinet clip
    platform::DisplayObjectPtr multMask;

    bool ENABLED = false;
    bool HIT_FLAG = false;
    PunchMachineReel reel;
    bool shakeTime = false;
    double sinCounter = 0.0;
    double sinAmount = SHAKE_START;

private:
    void buildBodies(double x, double y);
    void updateHit();
    void setTravelLimits(double lower, double upper);

    std::unique_ptr<Properties> padProperties_;
    std::unique_ptr<Properties> targetProperties_;
};

} // namespace quakemor
