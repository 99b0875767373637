#pragma once

#include <memory>
#include <vector>

#include "levels/buildings/Chunk.h"

namespace quakemor {

class Level;

// The queue of pieces cut loose in this frame, rebuilt once a frame as new Blocks and Tiles.
class ChunksCreator {
public:
    explicit ChunksCreator(Level& owner) : level(&owner) {}

    void pushNewChunk(std::unique_ptr<Chunk> chunk);
    /// Blocks first, then Tiles, each in queue order; a chunk with no brick builds nothing.
    void update();
    /// Queued chunks are dropped unbuilt.
    void destroyChunksCreator();

    Level* level;
    std::vector<std::unique_ptr<Chunk>> newBlocks; ///< empty while nothing is queued
    std::vector<std::unique_ptr<Chunk>> newTiles;
};

} // namespace quakemor
