#pragma once

#include <vector>

#include "levels/buildings/floodfills/LabelGrid.h"
#include "platform/display/Geometry.h"

namespace quakemor {

class Level;

// Finds the bricks that no longer reach the ground after bricks left a building: around each
// removed point the brick regions (joined through shared edges) are labelled, every brick
// cell no probe reached forms one more class, and the classes with no cell in the row just
// above the ground are returned, ordered by their first cell in row-major order.
class FloodFillBuilding {
public:
    static constexpr int WHITE = 0xFFFFFF;
    static constexpr int BLACK = 0x000000;
    static constexpr int RED = 0xFF0000;
    static constexpr int FIRST_FILL = 0x00FF00;

    /// hitPointsScaled: one point in whole px in each cell of each brick taken off this frame.
    FloodFillBuilding(Level& owner, std::vector<platform::Point> hitPoints)
        : level(&owner), hitPointsScaled(std::move(hitPoints))
    {
    }

    /// The groups of cells (column, row) to fall, each in row-major order.
    std::vector<std::vector<GridCell>> doFloodFill();
    void destroy();

    /// The analysis itself, on an occupancy grid tiles[row][column] (0 empty, 1 ground,
    /// 2 brick) whose first ground row is groundRow.
    static std::vector<std::vector<GridCell>> Analyse(const std::vector<std::vector<int>>& tiles, int groundRow,
                                                     const std::vector<platform::Point>& removedPoints);

    Level* level;
    std::vector<platform::Point> hitPointsScaled;
};

} // namespace quakemor
