#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "entities/enemies/Enemy.h"

class b2Fixture;

namespace quakemor {

class Camera;
class GenericScript;
class Level;

// The roster of the level's enemies. It makes each enemy of the layout as the camera comes
// near its marker, runs them once per level frame and destroys those that are finished; a
// destroyed enemy leaves an empty slot, so the roster only grows during a level.
class EnemiesManager {
public:
    /// A marker this far (px) beyond the right edge of the view is reached.
    static constexpr int SPAWN_REACH = 32;

    explicit EnemiesManager(Level& owner);
    ~EnemiesManager();
    EnemiesManager(const EnemiesManager&) = delete;
    EnemiesManager& operator=(const EnemiesManager&) = delete;

    /// Nothing while the level's start delay runs; then the spawns, then each enemy's update,
    /// destroying it when it is finished.
    void update();
    void updateScreenPosition(const Camera& camera);
    void stopAllSprites();
    void playAllSprites();
    void destroyEnemiesManager();

    /// The last level's boss, entering from the right edge of the view.
    void createLastBoss();
    /// A fly the boss launches from (x, y) px.
    void createNewFly(double x, double y);
    /// The mega fire: a pending hit for every enemy but the boss; bursts keep running.
    void hurtEnemies();
    /// Passes a hurt on to the first boss of the roster, if any.
    void hurtBoss();
    /// The first enemy whose fixtures hold this one, or null.
    Enemy* getEnemyByFixture(const b2Fixture* fixture) const;

    Level* level;
    std::vector<std::unique_ptr<Enemy>> enemies; ///< empty slots stay

    // Counted over the level, for the state report.
    std::map<std::string, int> spawnedByKind; ///< kind class name -> enemies made
    int destroyedCount = 0; ///< enemies that exploded (not those that left the view)

private:
    void fetchNewEnemies();
    /// The enemy of a layout record's type.
    std::unique_ptr<Enemy> getEnemy(GenericScript& record);
    void append(std::unique_ptr<Enemy> enemy);
};

} // namespace quakemor
