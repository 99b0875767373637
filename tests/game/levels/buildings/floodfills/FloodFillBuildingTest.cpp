/*
 * Checks which bricks of a building come loose when some are taken off, using small drawn grids.
 * Each case goes through run(), which turns the drawing into tile codes and removed points, calls
 * FloodFillBuilding::Analyse and draws the returned groups back as digits. Comparing pictures
 * checks the cells of a group and the order of the groups together, while the order of cells
 * inside a group is checked on the way.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "levels/buildings/floodfills/FloodFillBuilding.h"

namespace quakemor {
namespace {

// A grid drawn row by row: '#' a building's brick, 'g' ground, 'x' a cell whose brick was just
// taken off (a removed point at its centre), '.' empty. The expected picture numbers the cells
// of each returned group by its place in the result.
struct Case {
    const char* what;
    std::vector<std::string> grid;
    std::vector<std::string> expected;
    int groundRow = -1; ///< -1: the first 'g' row
};

// The tile codes are 2 for a brick, 1 for ground and 0 for empty, and a taken-off cell also counts
// as empty. Its point is the cell's centre in px on a 16 px grid: an 'x' at column 1, row 2 gives
// (24, 40).
std::vector<std::string> run(const Case& c)
{
    std::vector<std::vector<int>> tiles;
    std::vector<platform::Point> removed;
    int groundRow = c.groundRow;
    for (std::size_t r = 0; r < c.grid.size(); ++r) {
        tiles.emplace_back();
        for (std::size_t col = 0; col < c.grid[r].size(); ++col) {
            const char ch = c.grid[r][col];
            tiles.back().push_back(ch == '#' ? 2 : ch == 'g' ? 1 : 0);
            if (ch == 'x') removed.push_back({16.0 * col + 8, 16.0 * r + 8});
            if (ch == 'g' && groundRow < 0) groundRow = static_cast<int>(r);
        }
    }
    std::vector<std::string> picture;
    for (const std::string& row : c.grid) picture.emplace_back(row.size(), '.');
    const auto groups = FloodFillBuilding::Analyse(tiles, groundRow, removed);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        for (std::size_t i = 0; i < groups[g].size(); ++i) {
            const GridCell& cell = groups[g][i];
            // The at() calls throw if a group names a cell outside the grid. Group 0 is drawn as
            // '1', so the picture is readable for up to nine groups.
            picture.at(cell.row).at(cell.column) = static_cast<char>('1' + g);
            if (i > 0) { // cells in row-major order
                const GridCell& before = groups[g][i - 1];
                EXPECT_TRUE(before.row < cell.row || (before.row == cell.row && before.column < cell.column)) << c.what;
            }
        }
    }
    return picture;
}

TEST(FloodFillBuildingTest, ReturnsThePiecesNoLongerStandingOnTheGround)
{
    // In the second case the 'x' parts columns 0-1 from columns 3-4 of row 1, which become groups
    // 1 and 2. The brick below the gap rests on the ground row and touches them just at corners,
    // so it neither holds them nor appears in the result.
    const std::vector<Case> cases = {
        {"the one brick holding the upper part", {"###", "###", ".x.", "ggg"}, {"111", "111", "...", "..."}},
        {"one removal cuts two pieces, ordered by their first cell; corners do not join",
         {".....", "##x##", "..#..", "ggggg"},
         {".....", "11.22", ".....", "....."}},
        {"a thin link to the row above the ground still holds", {"###", "#x.", "#..", "ggg"},
         {"...", "...", "...", "..."}},
        {"probes beyond the grid's edge find nothing", {"x#.", "..#", "ggg"}, {".1.", "...", "..."}},
        {"bricks no probe reached form one class, however far apart", {"#...#", ".....", "x#...", "ggggg"},
         {"1...1", ".....", ".....", "....."}},
        {"no probe finds a brick and nothing stands on the ground", {"..#", "x..", "ggg"}, {"..1", "...", "..."}},
        {"no probe finds a brick and the rest stands", {"..#", "x.#", "ggg"}, {"...", "...", "..."}},
        {"a grid without bricks", {"x..", "ggg"}, {"...", "..."}},
        {"with the ground's row outside the grid nothing is grounded", {"##", "x#"}, {"11", ".1"}, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c), c.expected) << c.what;
    }
}

TEST(FloodFillBuildingTest, ARemovedPointOutsideTheGridProbesNothingOutside)
{
    // The points fall at column -3 and column 62 of a grid two cells wide. The one brick stands
    // directly above ground row 1, so the result must be empty even though no probe lands on a
    // cell.
    const std::vector<std::vector<int>> tiles = {{2, 0}, {1, 1}};
    EXPECT_TRUE(FloodFillBuilding::Analyse(tiles, 1, {{-40, -40}, {1000, 8}}).empty());
    EXPECT_TRUE(FloodFillBuilding::Analyse({}, 0, {{8, 8}}).empty());
}

} // namespace
} // namespace quakemor
