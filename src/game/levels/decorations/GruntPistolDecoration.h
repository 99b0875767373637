#pragma once

#include "levels/decorations/LevelDecoration.h"

namespace quakemor {

// A soldier with a pistol standing on a building. Once the view has reached it, it waits,
// raises its pistol, fires one bullet to the left 11 updates into the shot and waits again
// 26 updates after it began. Knocked off or shifted on its brick, it never fires again.
class GruntPistolDecoration final : public LevelDecoration {
public:
    static constexpr int WAITING_FRAME = 1; ///< of gfxHandle
    static constexpr int SHOOTING_FRAME = 2;
    static constexpr int KNOCKED_FRAME = 3;
    static constexpr int SHOT_FROM = 2;     ///< the shot animation's first frame played
    static constexpr int FIRES_AT = 11;     ///< updates into the shot
    static constexpr int SHOT_ENDS = 26;
    static constexpr double WAIT_SPREAD = 30.0; ///< each reset waits 0 to 29 updates before a shot
    static constexpr double MUZZLE_X = -16.0;   ///< px from the soldier's point
    static constexpr double BULLET_SPEED = 4.0; ///< px per update, to the left
    static constexpr int KNOCKED_REST = 11;     ///< the knocked-off animation's two resting frames
    static constexpr int KNOCKED_END = 26;

    GruntPistolDecoration(Level& owner, double x, double y);

    void update() override;
    void damage() override;
    void stopSprite() override;
    void playSprite() override;

    int shootCounter = 0;   ///< updates spent waiting
    int shootNextTime = 0;  ///< updates to wait before the next shot
    int _shoot_counter = 0; ///< updates since the shot began
    bool DO_NOT_CHECK = false; ///< failed the undisturbed test: it never acts again

private:
    void act();
    void resetWait();
    void showPose(int frame) const;
    /// The animation inside the current pose, or null; null too while it rests knocked off.
    platform::ClipPtr runningAnimation() const;
};

} // namespace quakemor
