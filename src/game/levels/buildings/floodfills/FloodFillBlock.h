#pragma once

#include <cstddef>
#include <vector>

#include "platform/display/Geometry.h"

namespace quakemor {

class Block;
class Brick;
class Level;

// The split analysis of one Block that lost bricks: on a grid of 16 px cells over the Block's
// own unturned bounds (plus one empty cell of border) the intact bricks are painted, every
// region of them next to a hit brick is labelled, the intact bricks reached by no label form one
// more class, and with two classes or more each class becomes a group of bricks.
class FloodFillBlock {
public:
    static constexpr int WHITE = 0xFFFFFF;
    static constexpr int RED = 0xFF0000;
    static constexpr int FIRST_FILL = 0x00FF00;

    /// One fixture of the Block: its box in px with the body at angle 0, and whether it was hit.
    struct Piece {
        platform::Rect box;
        bool hit = false;
    };

    FloodFillBlock(Level& owner, Block& target, std::vector<Brick*> hit);

    /// The groups of the Block's bricks, in class order, each in row-major cell order and,
    /// within a cell, in the Block's brick order; empty when the Block holds together.
    std::vector<std::vector<Brick*>> doFloodFill();

    /// The analysis itself: groups of indices into `pieces`.
    static std::vector<std::vector<std::size_t>> Split(const std::vector<Piece>& pieces);

    Level* level;
    Block* block;
    std::vector<Brick*> hitBricks;
    double blockBodyOriginalAngle = 0.0;
};

} // namespace quakemor
