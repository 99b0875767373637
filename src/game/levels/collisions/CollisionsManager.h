#pragma once

#include <memory>
#include <vector>

#include "levels/collisions/Collision.h"

namespace quakemor {

class Camera;
class Level;
class PunchMachineCollision;

// The level's interactive props, made once at level start from the layout's prop records:
// bystanders, seagulls and the punch machine, whose x ends the monster's walk. Finished
// props leave empty slots; the list never grows after construction.
class CollisionsManager {
public:
    // Record types of the layout's props.
    static constexpr int PUNCH_MACHINE_TYPE = 5;
    static constexpr int SEAGULL_TYPE = 6;
    static constexpr int GUY1_TYPE = 7;
    static constexpr int GUY2_TYPE = 8;
    static constexpr int GUY3_TYPE = 9;
    static constexpr int GUY4_TYPE = 10;
    static constexpr int GUY5_TYPE = 11;

    explicit CollisionsManager(Level& owner);
    ~CollisionsManager();
    CollisionsManager(const CollisionsManager&) = delete;
    CollisionsManager& operator=(const CollisionsManager&) = delete;

    void postInit() {}
    void update();
    void updateScreenPosition(const Camera& camera);
    void stopAllSprites();
    void playAllSprites();
    void destroyCollisionsManager();

    /// The first punch machine of the list, or null.
    PunchMachineCollision* punchMachine() const;

    Level* level;
    double PUNCH_X = 0.0; ///< x of the last punch-machine record, 0 without one
    std::vector<std::unique_ptr<Collision>> collisions; ///< one per prop record; empty slots stay
};

} // namespace quakemor
