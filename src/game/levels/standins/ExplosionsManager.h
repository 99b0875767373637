#pragma once

namespace quakemor {

class Level;

// Stand-in until the destructible city lands: its per-frame pass does nothing.
class ExplosionsManager {
public:
    explicit ExplosionsManager(Level& owner) : level(&owner) {}

    void update() {}
    void destroyExplosionsManager() { level = nullptr; }

    Level* level;
};

} // namespace quakemor
