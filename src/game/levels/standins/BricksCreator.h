#pragma once

namespace quakemor {

class Level;

// Stand-in for the brick catalogue until the destructible city lands. The names, materials
// and shapes of the brick symbols are already known to the layouts (LayoutSymbols).
class BricksCreator {
public:
    explicit BricksCreator(Level& owner) : level(&owner) {}

    void destroyBricksCreator() { level = nullptr; }

    Level* level;
};

} // namespace quakemor
