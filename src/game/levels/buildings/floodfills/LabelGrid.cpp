/*
 * Stores the labels row by row in one flat array and recolours regions with an explicit stack of
 * cell indices instead of recursion.
 */
#include "levels/buildings/floodfills/LabelGrid.h"

#include <algorithm>

namespace quakemor {

// Negative sizes become 0, and the cell count uses the clamped members, which are declared and so
// initialised before the cells.
LabelGrid::LabelGrid(int columns, int rows, int label)
    : columns_(std::max(columns, 0)), rows_(std::max(rows, 0)),
      cells_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), label)
{
}

void LabelGrid::set(int column, int row, int label)
{
    if (inside(column, row)) {
        cells_[static_cast<std::size_t>(row * columns_ + column)] = label;
    }
}

void LabelGrid::fill(int column, int row, int label)
{
    std::vector<int> changed;
    fill(column, row, label, changed);
}

void LabelGrid::fill(int column, int row, int label, std::vector<int>& changed)
{
    if (!inside(column, row)) {
        return;
    }
    const int from = at(column, row);
    // Without this exit, recoloured cells would still match the old label and the loop would never
    // end.
    if (from == label) {
        return;
    }
    pending_.clear();
    pending_.push_back(row * columns_ + column);
    // A cell is relabelled as it is pushed, so it enters the stack only once.
    cells_[static_cast<std::size_t>(pending_.back())] = label;
    changed.push_back(pending_.back());
    while (!pending_.empty()) {
        const int index = pending_.back();
        pending_.pop_back();
        // With 5 columns, index 13 is column 3, row 2.
        const int c = index % columns_;
        const int r = index / columns_;
        const int neighbours[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
        for (const auto& n : neighbours) {
            if (inside(n[0], n[1]) && at(n[0], n[1]) == from) {
                const int next = n[1] * columns_ + n[0];
                cells_[static_cast<std::size_t>(next)] = label;
                pending_.push_back(next);
                changed.push_back(next);
            }
        }
    }
}

} // namespace quakemor
