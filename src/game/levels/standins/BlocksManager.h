#pragma once

namespace quakemor {

class Camera;
class Level;

// Stand-in until the destructible city lands: the passes the level frame runs, doing nothing.
class BlocksManager {
public:
    explicit BlocksManager(Level& owner) : level(&owner) {}

    void checkBricksDestroyAsapFlags() {}
    void checkDamages() {}
    void update() {}
    void updateScreenPosition(const Camera&) {}
    void destroyBlocksManager() { level = nullptr; }

    Level* level;
};

} // namespace quakemor
