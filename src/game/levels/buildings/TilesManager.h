#pragma once

#include <memory>
#include <vector>

#include "levels/buildings/Tile.h"

namespace quakemor {

class Camera;
class Level;

// Every Tile of the level, in creation order, until the level ends.
class TilesManager {
public:
    explicit TilesManager(Level& owner) : level(&owner) {}

    void update();
    void checkBricksDestroyAsapFlags();
    void checkDamages();
    void updateScreenPosition(const Camera& camera);
    void destroyTilesManager();

    Level* level;
    std::vector<std::unique_ptr<Tile>> tiles;
};

} // namespace quakemor
