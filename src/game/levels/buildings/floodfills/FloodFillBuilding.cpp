#include "levels/buildings/floodfills/FloodFillBuilding.h"

#include <algorithm>
#include <cstdint>

#include "levels/Level.h"
#include "levels/LevelData.h"
#include "platform/core/Numbers.h"

namespace quakemor {

namespace {
// N, NE, E, SE, S, SW, W, NW with y downward.
constexpr int PROBES[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
constexpr int CELL = 16;
} // namespace

std::vector<std::vector<GridCell>> FloodFillBuilding::doFloodFill()
{
    if (level == nullptr || !level->levelData) {
        return {};
    }
    return Analyse(level->levelData->tiles, level->levelData->T_GROUND_Y, hitPointsScaled);
}

void FloodFillBuilding::destroy()
{
    hitPointsScaled.clear();
    level = nullptr;
}

namespace {

// The label image over the level's grid, kept from one analysis to the next: a cell's label is
// valid only when it was stamped in the present analysis, and an unstamped cell reads as red
// (a brick no fill has reached) or as no brick at all, straight from the occupancy grid. So an
// analysis costs what its fills touch, not the size of the level.
class Labels {
public:
    explicit Labels(const std::vector<std::vector<int>>& tiles) : tiles_(tiles)
    {
        rows_ = static_cast<int>(tiles.size());
        columns_ = rows_ > 0 ? static_cast<int>(tiles.front().size()) : 0;
        State& state = shared();
        const std::size_t cells = static_cast<std::size_t>(rows_) * static_cast<std::size_t>(columns_);
        if (state.stamp.size() < cells) {
            state.stamp.assign(cells, 0);
            state.label.assign(cells, 0);
        }
        if (++state.epoch == 0) { // wrapped: no stamp may look current
            std::fill(state.stamp.begin(), state.stamp.end(), 0u);
            state.epoch = 1;
        }
    }

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns_ && row < rows_; }

    /// RED, a fill colour, or WHITE for a cell that holds no brick.
    int at(int column, int row) const
    {
        const State& state = shared();
        const std::size_t index = static_cast<std::size_t>(row * columns_ + column);
        if (state.stamp[index] == state.epoch) {
            return state.label[index];
        }
        const std::vector<int>& line = tiles_[static_cast<std::size_t>(row)];
        const bool brick = static_cast<std::size_t>(column) < line.size() && line[static_cast<std::size_t>(column)] == 2;
        return brick ? FloodFillBuilding::RED : FloodFillBuilding::WHITE;
    }

    /// Colours the edge-joined region of the cell's present label, listing the cells it changed.
    void fill(int column, int row, int colour, std::vector<int>& changed)
    {
        const int from = at(column, row);
        if (from == colour || from == FloodFillBuilding::WHITE) {
            return;
        }
        State& state = shared();
        state.pending.clear();
        mark(row * columns_ + column, colour, changed);
        while (!state.pending.empty()) {
            const int index = state.pending.back();
            state.pending.pop_back();
            const int c = index % columns_;
            const int r = index / columns_;
            const int neighbours[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
            for (const auto& n : neighbours) {
                if (inside(n[0], n[1]) && at(n[0], n[1]) == from) {
                    mark(n[1] * columns_ + n[0], colour, changed);
                }
            }
        }
    }

private:
    struct State {
        std::vector<std::uint32_t> stamp;
        std::vector<int> label;
        std::vector<int> pending;
        std::uint32_t epoch = 0;
    };
    static State& shared()
    {
        static State state; // one thread; reused so that no analysis allocates the level's grid
        return state;
    }
    void mark(int index, int colour, std::vector<int>& changed)
    {
        State& state = shared();
        state.stamp[static_cast<std::size_t>(index)] = state.epoch;
        state.label[static_cast<std::size_t>(index)] = colour;
        state.pending.push_back(index);
        changed.push_back(index);
    }

    const std::vector<std::vector<int>>& tiles_;
    int rows_ = 0;
    int columns_ = 0;
};

} // namespace

std::vector<std::vector<GridCell>> FloodFillBuilding::Analyse(const std::vector<std::vector<int>>& tiles, int groundRow,
                                                             const std::vector<platform::Point>& removedPoints)
{
    Labels image(tiles);
    const int rows = image.rows();
    const int columns = image.columns();

    // Each probe into a brick region no probe has reached yet gives that region a colour of its
    // own. A probe into a region already coloured would only recolour the same cells, so it is
    // passed by: the classes, and so the result, are the same.
    std::vector<std::vector<int>> cellsOf;
    int colour = FIRST_FILL;
    for (const platform::Point& point : removedPoints) {
        const int column = platform::truncateToInt(point.x / CELL);
        const int row = platform::truncateToInt(point.y / CELL);
        for (const auto& probe : PROBES) {
            const int c = column + probe[0];
            const int r = row + probe[1];
            if (image.inside(c, r) && image.at(c, r) == RED) {
                cellsOf.emplace_back();
                image.fill(c, r, colour, cellsOf.back());
            }
            ++colour;
        }
    }

    struct Class {
        std::vector<int> cells; // row-major indices
        bool grounded = false;
    };
    std::vector<Class> classes;
    const int standingRow = groundRow - 1;
    const bool standingRowInside = standingRow >= 0 && standingRow < rows;
    for (std::vector<int>& cells : cellsOf) {
        if (cells.empty()) continue;
        std::sort(cells.begin(), cells.end());
        Class found;
        found.grounded = standingRowInside &&
                         std::any_of(cells.begin(), cells.end(), [&](int i) { return i / columns == standingRow; });
        found.cells = std::move(cells);
        classes.push_back(std::move(found));
    }
    // The bricks no probe reached are one class; it is grounded in the common case, and its
    // cells are gathered only when it is not.
    bool redGrounded = false;
    for (int column = 0; standingRowInside && column < columns && !redGrounded; ++column) {
        redGrounded = image.at(column, standingRow) == RED;
    }
    if (!redGrounded) {
        Class red;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (image.at(column, row) == RED) red.cells.push_back(row * columns + column);
            }
        }
        if (!red.cells.empty()) classes.push_back(std::move(red));
    }
    std::sort(classes.begin(), classes.end(),
              [](const Class& a, const Class& b) { return a.cells.front() < b.cells.front(); });

    std::vector<std::vector<GridCell>> groups;
    for (const Class& found : classes) {
        if (found.grounded) continue;
        std::vector<GridCell> cells;
        cells.reserve(found.cells.size());
        for (int index : found.cells) cells.push_back({index % columns, index / columns});
        groups.push_back(std::move(cells));
    }
    return groups;
}

} // namespace quakemor
