#pragma once

#include <memory>
#include <vector>

#include "levels/buildings/Block.h"

namespace quakemor {

class Camera;
class Level;

// The level's Blocks: the layout's block groups, made at level start, then every Block rebuilt
// from a chunk. A Block that is empty, has left the area kept around the view or is covered by
// a newly made building is removed and its slot emptied.
class BlocksManager {
public:
    explicit BlocksManager(Level& owner);

    void update();
    void checkBricksDestroyAsapFlags();
    void checkDamages();
    void updateScreenPosition(const Camera& camera);
    void destroyBlocksManager();

    Level* level;
    std::vector<std::unique_ptr<Block>> blocks;
};

} // namespace quakemor
