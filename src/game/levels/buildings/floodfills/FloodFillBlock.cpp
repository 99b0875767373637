/*
 * Decides whether a block still holds together once some of its bricks are hit. doFloodFill turns
 * each brick that has a fixture into a box with a hit flag and hands the list to Split, which
 * works on indices alone. Split paints the intact pieces on a LabelGrid, recolours the regions
 * around the hit ones and collects the pieces by label. The returned indices become brick pointers
 * again through a list kept parallel to the pieces.
 */
#include "levels/buildings/floodfills/FloodFillBlock.h"

#include <algorithm>
#include <limits>
#include <unordered_map>

#include <box2d/b2_body.h>

#include "levels/buildings/Block.h"
#include "levels/buildings/Brick.h"
#include "levels/buildings/floodfills/LabelGrid.h"
#include "platform/core/Numbers.h"

namespace quakemor {

namespace {
constexpr int PROBES[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
constexpr int CELL = 16;
constexpr double WIDE_BRICK = CELL + 4; ///< a box wider than this covers 2 x 2 cells

struct WholeCentre {
    double x;
    double y;
    bool operator==(const WholeCentre&) const = default;
};

WholeCentre roundedCentre(const Brick& brick)
{
    const platform::Point c = brick.centre();
    return {platform::roundHalfUp(c.x), platform::roundHalfUp(c.y)};
}
} // namespace

FloodFillBlock::FloodFillBlock(Level& owner, Block& target, std::vector<Brick*> hit)
    : level(&owner), block(&target), hitBricks(std::move(hit))
{
    if (block->body != nullptr) {
        blockBodyOriginalAngle = block->body->GetAngle();
    }
}

std::vector<std::vector<Brick*>> FloodFillBlock::doFloodFill()
{
    // Hit fixtures are recognised by their centres at the body's present angle.
    std::vector<WholeCentre> hitCentres;
    // The hit bricks are dereferenced here, so they must still exist when the analysis runs; null
    // entries and bricks without a fixture are passed over.
    for (const Brick* brick : hitBricks) {
        if (brick != nullptr && brick->fixture != nullptr) {
            hitCentres.push_back(roundedCentre(*brick));
        }
    }
    std::vector<Piece> pieces;
    std::vector<Brick*> owners;
    for (const auto& brick : block->bricks) {
        if (!brick || brick->fixture == nullptr) {
            continue;
        }
        const WholeCentre centre = roundedCentre(*brick);
        // Both sides were rounded the same way, so an exact comparison works; bricks that share a
        // rounded centre all count as hit.
        const bool hit = std::find(hitCentres.begin(), hitCentres.end(), centre) != hitCentres.end();
        pieces.push_back({brick->unturnedBox(), hit});
        owners.push_back(brick.get());
    }
    std::vector<std::vector<Brick*>> groups;
    for (const auto& indices : Split(pieces)) {
        std::vector<Brick*> group;
        group.reserve(indices.size());
        for (std::size_t index : indices) {
            group.push_back(owners[index]);
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<std::vector<std::size_t>> FloodFillBlock::Split(const std::vector<Piece>& pieces)
{
    // Without a piece the bounds would keep their extreme starting values and give no usable grid
    // size.
    if (pieces.empty()) {
        return {};
    }
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double maxY = std::numeric_limits<double>::lowest();
    for (const Piece& piece : pieces) {
        minX = std::min(minX, piece.box.x);
        minY = std::min(minY, piece.box.y);
        maxX = std::max(maxX, piece.box.right());
        maxY = std::max(maxY, piece.box.bottom());
    }
    // Bounds 48 px wide give 48 / 16 + 2 = 5 columns: pieces fall in 1 to 3, while 0 and 4 stay
    // empty.
    const int columns = platform::truncateToInt(platform::roundHalfUp(maxX - minX) / CELL) + 2;
    const int rows = platform::truncateToInt(platform::roundHalfUp(maxY - minY) / CELL) + 2;
    LabelGrid grid(columns, rows, WHITE);

    std::vector<GridCell> seeds;
    for (const Piece& piece : pieces) {
        const int column = platform::truncateToInt(platform::roundHalfUp((piece.box.x - minX) / CELL)) + 1;
        const int row = platform::truncateToInt(platform::roundHalfUp((piece.box.y - minY) / CELL)) + 1;
        // A 32 px box exceeds 20 and takes four cells; a 16 px box takes one.
        const bool wide = platform::roundHalfUp(piece.box.width) > WIDE_BRICK;
        const GridCell square[4] = {{column, row}, {column + 1, row}, {column + 1, row + 1}, {column, row + 1}};
        for (int i = 0; i < (wide ? 4 : 1); ++i) {
            // A hit piece is not painted, so its cells stay WHITE and part the regions on either
            // side, unless an intact piece covers them too.
            if (piece.hit) {
                seeds.push_back(square[i]);
            } else {
                grid.set(square[i].column, square[i].row, RED);
            }
        }
    }

    int colour = FIRST_FILL;
    for (const GridCell& seed : seeds) {
        for (const auto& probe : PROBES) {
            const int c = seed.column + probe[0];
            const int r = seed.row + probe[1];
            if (grid.at(c, r) == RED) {
                grid.fill(c, r, colour);
            }
            // The colour advances even when a probe finds nothing, so each filled region gets its
            // own; a filled region is no longer RED and is not filled again.
            ++colour;
        }
    }

    // Each piece is found at the cell of its centre (a wide one at the lower right of its square).
    std::vector<std::pair<int, std::size_t>> byCell;
    byCell.reserve(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const platform::Rect& box = pieces[i].box;
        const int column =
            platform::truncateToInt(platform::roundHalfUp(box.x + box.width / 2.0 - minX) / CELL) + 1;
        const int row = platform::truncateToInt(platform::roundHalfUp(box.y + box.height / 2.0 - minY) / CELL) + 1;
        if (grid.inside(column, row)) {
            byCell.emplace_back(row * columns + column, i);
        }
    }
    std::stable_sort(byCell.begin(), byCell.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::unordered_map<int, std::size_t> classOf;
    std::vector<std::vector<std::size_t>> groups;
    auto next = byCell.begin();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int label = grid.at(column, row);
            if (label == WHITE) {
                continue;
            }
            // Classes are numbered as the scan first meets their labels. RED left over counts as a
            // label too and makes the class no probe reached.
            const auto [found, added] = classOf.try_emplace(label, groups.size());
            if (added) {
                groups.emplace_back();
            }
            const int index = row * columns + column;
            // Drops pieces whose cells were skipped as WHITE, which is how hit pieces stay out of
            // the groups.
            while (next != byCell.end() && next->first < index) {
                ++next;
            }
            for (auto at = next; at != byCell.end() && at->first == index; ++at) {
                groups[found->second].push_back(at->second);
            }
        }
    }
    // One class means the block is whole, none that no intact piece is left.
    if (groups.size() < 2) {
        return {};
    }
    return groups;
}

} // namespace quakemor
