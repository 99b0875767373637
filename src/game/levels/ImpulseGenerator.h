#pragma once

#include <memory>
#include <vector>

#include "levels/Impulse.h"

namespace quakemor {

class Level;

// The queue of radial pushes: each is applied once, in the first update after it was queued.
class ImpulseGenerator {
public:
    explicit ImpulseGenerator(Level& owner) : level(&owner) {}

    void pushNewImpulse(double x, double y, double bigRadius, double smallRadius, double power);
    void update();
    /// Queued pushes are dropped unapplied.
    void destroyImpulseGenerator();

    Level* level;
    std::vector<std::unique_ptr<Impulse>> impulses; ///< emptied slots stay

private:
    std::size_t firstLive_ = 0; // slots before it are all empty
};

} // namespace quakemor
