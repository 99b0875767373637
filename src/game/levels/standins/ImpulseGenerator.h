#pragma once

namespace quakemor {

class Level;

// Stand-in until the destructible city lands: its per-frame pass does nothing.
class ImpulseGenerator {
public:
    explicit ImpulseGenerator(Level& owner) : level(&owner) {}

    void update() {}
    void destroyImpulseGenerator() { level = nullptr; }

    Level* level;
};

} // namespace quakemor
