#pragma once

#include <memory>
#include <vector>

#include "levels/standins/Building.h"

namespace quakemor {

class Camera;
class Level;

// Stand-in for the city's buildings until the destructible city lands: no building is ever
// made, so nothing holds the monster's walk back.
class BuildingsManager {
public:
    explicit BuildingsManager(Level& owner) : level(&owner) {}

    void preUpdate() {}
    void checkBricksDestroyAsapFlags() {}
    void checkDamages() {}
    void update() {}
    void updateScreenPosition(const Camera&) {}
    /// The smallest mean x of the bricks near the monster, over all buildings.
    int getClosestBuildingXPos() const { return 999999999; }
    void destroyBuildingsManager()
    {
        buildings.clear();
        level = nullptr;
    }

    Level* level;
    std::vector<std::unique_ptr<Building>> buildings;
};

} // namespace quakemor
