#pragma once

#include <memory>

namespace quakemor {

class AnimationManager;
class Camera;
class Enemy;
class Level;

// The base of the sixteen behaviours. It owns the enemy's state table and carries what every
// enemy shares at the end of its life: a pending hit starts the fall, 21 updates of falling
// end in the explosion, the explosion in GameOver and GameOver in removal. After that part of
// the update, exactly one branch runs, chosen by the state the enemy is then in: a concrete
// behaviour fills the branches of the states its family passes through.
//
// It also holds what the behaviours share while they fly: the family's rules, the one-update
// Entering state, the tilt rule, the two exits and the nominal view their lines are drawn in.
class EnemyBehaviour {
public:
    /// Which states the enemy passes through before it leaves or is hit.
    enum class Family {
        StopAndLeave,  ///< Entering, ReachingPoint, Standing, GoingAway
        PassThrough,   ///< Entering, ReachingPoint, GoingAway
        FlyAndMissile, ///< as PassThrough
        Tank,          ///< Entering, Standing; a tank never leaves
    };

    /// The view every line is measured in, px from the camera's top-left, whatever the screen.
    static constexpr double VIEW_WIDTH = 320.0;
    static constexpr double VIEW_HEIGHT = 240.0;

    virtual ~EnemyBehaviour();
    EnemyBehaviour(const EnemyBehaviour&) = delete;
    EnemyBehaviour& operator=(const EnemyBehaviour&) = delete;

    void update();
    /// Drops the state table and the links to the enemy and the level.
    void destroyEnemyBehaviour();

    Level* level;
    Enemy* enemy;
    int falling_counter = 0;
    std::unique_ptr<AnimationManager> animationManager;

protected:
    /// Writes the family's rules, then puts the enemy in Entering and calls the kind's hook.
    EnemyBehaviour(Level& owner, Enemy& driven, Family family);

    /// One update's branch in each state. Entering lasts one update: by default tilted, then on.
    virtual void whileEntering();
    virtual void whileReachingPoint() {}
    virtual void whileStanding() {}
    virtual void whileGoingAway() {}

    const Camera& camera() const;
    void timeOut();

    /// The body leans by xVel degrees: the speed left from the last update, after friction.
    void tilt();
    void holdLevel();
    /// Flies at xSpeed px a frame (negative: left), tilted; true on the update that finds the
    /// enemy left of camera x + stopLine, in which the next state has been entered.
    bool approach(double xSpeed, double stopLine);
    /// The enemy's x is left of the nominal right edge; there is no left bound.
    bool insideFiringWindow() const;
    /// The single shots on the 60th, 75th and 90th update of a crossing.
    void volley(int updates);
    /// Climbs ever faster (lift px a frame more each update) at xSpeed, until the enemy's lower
    /// edge is more than margin px above the view.
    void risingExit(double lift, double xSpeed, double margin);
    /// Past the exit line: removed without falling, exploding or leaving an item.
    void removalExit();

private:
    void setAngle(double radians);
};

} // namespace quakemor
