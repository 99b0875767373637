#pragma once

#include <memory>
#include <vector>

#include "levels/standins/Collision.h"

namespace quakemor {

class Camera;
class Level;

// Stand-in for the interactive props until the level props land: the punch machines of the
// layout exist (so the walk knows where the level ends), the other props do not.
class CollisionsManager {
public:
    explicit CollisionsManager(Level& owner);

    void postInit() {}
    void update() {}
    void updateScreenPosition(const Camera&) {}
    void stopAllSprites() {}
    void playAllSprites() {}
    void destroyCollisionsManager();

    Level* level;
    double PUNCH_X = 0.0; ///< x of the last punch-machine marker, 0 without one
    std::vector<std::unique_ptr<Collision>> collisions; ///< empty slots stay
};

} // namespace quakemor
