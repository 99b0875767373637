#pragma once

namespace quakemor {

class Level;

// Stand-in until the destructible city lands: its per-frame pass does nothing.
class ChunksCreator {
public:
    explicit ChunksCreator(Level& owner) : level(&owner) {}

    void update() {}
    void destroyChunksCreator() { level = nullptr; }

    Level* level;
};

} // namespace quakemor
