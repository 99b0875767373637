#pragma once

#include <memory>

namespace quakemor {

class AnimationManager;
class Enemy;
class Level;

// The base of the sixteen behaviours. It owns the enemy's state table and carries what every
// enemy shares at the end of its life: a pending hit starts the fall, 21 updates of falling
// end in the explosion, the explosion in GameOver and GameOver in removal. A concrete
// behaviour calls `update` of this base first, then runs the branch of the enemy's state.
class EnemyBehaviour {
public:
    EnemyBehaviour(Level& owner, Enemy& driven);
    virtual ~EnemyBehaviour();
    EnemyBehaviour(const EnemyBehaviour&) = delete;
    EnemyBehaviour& operator=(const EnemyBehaviour&) = delete;

    virtual void update();
    /// Drops the state table and the links to the enemy and the level.
    void destroyEnemyBehaviour();

    Level* level;
    Enemy* enemy;
    int falling_counter = 0;
    std::unique_ptr<AnimationManager> animationManager;
};

} // namespace quakemor
