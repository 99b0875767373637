#pragma once

#include <vector>

namespace quakemor {

/// One cell of the 16 px grid.
struct GridCell {
    int column = 0;
    int row = 0;
    bool operator==(const GridCell&) const = default;
};

// A small grid of integer labels, one per 16 px cell, with an exact-label region fill through
// shared edges. The connectivity analyses of buildings and blocks colour it.
class LabelGrid {
public:
    LabelGrid(int columns, int rows, int label);

    int columns() const { return columns_; }
    int rows() const { return rows_; }
    bool inside(int column, int row) const { return column >= 0 && row >= 0 && column < columns_ && row < rows_; }
    /// The label of a cell; outside the grid, `outside`.
    int at(int column, int row, int outside = -1) const
    {
        return inside(column, row) ? cells_[static_cast<std::size_t>(row * columns_ + column)] : outside;
    }
    /// Writes a cell; a cell outside the grid is skipped.
    void set(int column, int row, int label);
    /// Gives `label` to every cell joined to (column, row) through shared edges by cells that
    /// all hold the start cell's present label. Nothing happens outside the grid.
    void fill(int column, int row, int label);
    /// The same, also appending the index (row * columns + column) of every cell it changed.
    void fill(int column, int row, int label, std::vector<int>& changed);

private:
    int columns_;
    int rows_;
    std::vector<int> cells_;
    std::vector<int> pending_;
};

} // namespace quakemor
