#pragma once

#include <memory>
#include <vector>

#include "levels/buildings/Building.h"
#include "platform/display/Geometry.h"

namespace quakemor {

class Camera;
class Level;

// The level's buildings: it groups the layout's building boxes by group number, makes each
// building when the camera's right edge comes near it, and forwards the level's brick passes.
class BuildingsManager {
public:
    static constexpr int NO_BUILDING_NEAR = 999999999;
    static constexpr double MAKE_AHEAD = 16.0; ///< px beyond the view's right edge

    explicit BuildingsManager(Level& owner);

    /// Makes the buildings the camera has come near, with their decorations.
    void preUpdate();
    void checkBricksDestroyAsapFlags();
    void checkDamages();
    /// The grid once for all if any building lost bricks, then every building's update.
    void update();
    void updateScreenPosition(const Camera& camera);
    /// The smallest mean x of the bricks near the monster, over all buildings.
    int getClosestBuildingXPos() const;
    void destroyBuildingsManager();

    /// Bricks still standing in buildings, blocks and tiles (the state report).
    int bricksAlive() const;

    Level* level;
    std::vector<std::unique_ptr<Building>> buildings;
    std::vector<std::vector<platform::Rect>> groups; ///< a built group's entry is emptied
    int bricksDestroyed = 0; ///< bricks destroyed for points in this level (the state report)
};

} // namespace quakemor
