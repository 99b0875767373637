#pragma once

#include <memory>
#include <vector>

#include "levels/ScriptManager.h"
#include "levels/buildings/Properties.h"
#include "levels/buildings/floodfills/LabelGrid.h"

class b2Body;
class b2Fixture;

namespace quakemor {

class Brick;
class Building;
class Level;

// The fixed geometry of a level: bounds and ground line (set by the layout reader), the
// occupancy grid of 16 px cells and the static bodies of the layout's collision boxes.
class LevelData {
public:
    static constexpr int EMPTY_CELL = 0;
    static constexpr int GROUND_CELL = 1;
    static constexpr int BRICK_CELL = 2;
    // A grid this size (32,768 by 2,048 px) covers any real level twice over; the layout
    // loader refuses bounds beyond it, and the grid never grows past it whatever they say.
    static constexpr int MAX_COLUMNS = 2048;
    static constexpr int MAX_ROWS = 128;

    explicit LevelData(Level* owner);
    ~LevelData();
    LevelData(const LevelData&) = delete;
    LevelData& operator=(const LevelData&) = delete;

    /// Static boxes of the collision records and the ground-only grid; hides the area markers.
    void init(const ScriptManager::Records& levelCollisions);
    /// Rebuilds the grid from the bricks of the live buildings.
    void updateTiles();
    /// Ground rows, then the given buildings' bricks.
    void fillTiles(const std::vector<std::unique_ptr<Building>>& buildings);
    /// The cell a brick's centre lies in, the centre taken to a whole pixel first; a 32 px
    /// brick also covers the cells left of and above it.
    [[nodiscard]] static GridCell CellOf(const Brick& brick);
    [[nodiscard]] b2Body* createSolidArea(int type, double x, double y, double halfWidth, double halfHeight,
                                          double angle);
    void destroyLevelData();

    /// The cell value, or EMPTY_CELL outside the grid.
    [[nodiscard]] int tileAt(int row, int column) const;

    double START_X = 0.0; ///< px
    double START_Y = 0.0;
    double END_X = 0.0;
    int END_Y = 0;
    int LEVEL_GROUND_Y = 0; ///< y of the ground line, px
    int LEVEL_WIDTH = 0;
    int LEVEL_HEIGHT = 0;
    int T_WIDTH = 0;    ///< grid columns
    int T_HEIGHT = 0;   ///< grid rows
    int T_GROUND_Y = 0; ///< first ground row
    std::vector<std::vector<int>> tiles; ///< tiles[row][column]: 0 empty, 1 ground, 2 brick of a building
    std::vector<b2Body*> boundaries;     ///< one static body per collision box, in record order
    std::vector<b2Fixture*> groundFixtures;
    Level* level;

private:
    void setTile(int row, int column, int value);
    int columns() const;
    int rows() const;

    std::vector<std::unique_ptr<Properties>> groundRecords_; // of the fixtures and bodies of "ground" boxes
};

} // namespace quakemor
