#pragma once

#include <memory>
#include <string_view>

#include "entities/enemies/Enemy.h"
#include "platform/display/Clip.h"

namespace quakemor {

class Properties;

// The hovering machine that ends the last level. It enters from the right, stops near the
// view's right edge and alternates laser volleys and fly launches with rests between them.
// Only an enemy striking its body hurts it; after four hurts it explodes, falls out of view
// and frees the monster. It has no record and no behaviour: its own update drives it.
class BossEnemy final : public Enemy {
public:
    static constexpr double BIRTH_Y = 104.0;
    static constexpr int MAX_ENERGY = 4;
    static constexpr int HURT_GAP = 60;         ///< updates between two accepted hurts
    static constexpr double HOME_FROM_LEFT = 242.0; ///< px from the view's left edge (320 less 78)
    static constexpr double BOB_STEP = 0.02;        ///< radians per update at the last energy
    static constexpr double BOB_REACH = 64.0;       ///< px above and below its birth height

    BossEnemy(Level& owner, double x, double y, std::unique_ptr<EnemyData> data);
    ~BossEnemy() override;

    std::string_view className() const override { return "BossEnemy"; }
    bool isBoss() const override { return true; }
    /// Called from the contact rules inside the physics step: only remembered, applied at the
    /// start of the next update; any number of calls in one step make one hurt.
    void hurtBoss() override;

    void update() override;
    void stopSprite() override;
    void playSprite() override;
    void destroyEnemy() override;

    int energy = MAX_ENERGY; ///< hurts left
    int lastTimeHurt = 0;    ///< updates since the last accepted hurt, held at HURT_GAP
    bool IS_ENTERING_STATE = true;
    bool IS_WAITING_STATE = false;
    bool IS_SHOOTING_LASER_STATE = false;
    bool IS_SHOOTING_FLY_STATE = false;
    bool IS_RESTING_STATE = false;
    bool IS_GAME_OVER = false; ///< dead: explodes and falls
    bool timeToShootFly = false; ///< the next attack is a launch rather than a laser
    int amountToShoot = 1;       ///< volleys per laser attack
    int restingTime = 0;         ///< updates of the current rest, less two
    int counter1 = 0;            ///< waiting
    int counter2 = 0;            ///< volleys of the current laser, then the rest
    int counter3 = 0;            ///< updates since the last death explosion
    int counter4 = 0;            ///< death explosions so far
    double sinCounter = 0.0;     ///< bob phase, radians
    double staticXPos = 0.0;     ///< home x, fixed when the entry ends
    bool hurtAsap = false;       ///< a hurt came during the last physics step

    platform::ClipPtr light;
    platform::ClipPtr tube;
    platform::ClipPtr hull; ///< the `body` child: one frame per hurt state
    platform::ClipPtr platformSprite;
    platform::ClipPtr fire;
    platform::DisplayObjectPtr shape; ///< the hurt highlight

protected:
    void buildBody() override;

private:
    void applyHurt();
    void stateStep();
    void entering();
    void waiting();
    void shootingLaser();
    void shootingFly();
    void resting();
    void fireVolley();
    void explodingFall();
    void showHull();
    void shedGlass();
    void setAnimationsRunning(bool running);

    std::unique_ptr<Properties> record_; ///< the body fixture's record: only `isBoss`
};

} // namespace quakemor
