#pragma once

#include <memory>
#include <vector>

#include "levels/standins/Brick.h"

namespace quakemor {

// Stand-in for the city's building until the destructible city lands.
class Building {
public:
    std::vector<std::unique_ptr<Brick>> bricks; ///< emptied slots are never compacted
};

} // namespace quakemor
