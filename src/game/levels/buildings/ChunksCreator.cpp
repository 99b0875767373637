/*
 * Holds the chunks queued during a frame in two lists, chosen by isTile, and turns them into
 * Blocks and Tiles when update runs. Each new piece is handed to its manager's list, and both
 * queues end up empty.
 */
#include "levels/buildings/ChunksCreator.h"

#include "levels/Level.h"
#include "levels/buildings/Block.h"
#include "levels/buildings/BlocksManager.h"
#include "levels/buildings/Chunk.h"
#include "levels/buildings/Tile.h"
#include "levels/buildings/TilesManager.h"

namespace quakemor {

void ChunksCreator::pushNewChunk(std::unique_ptr<Chunk> chunk)
{
    if (!chunk) {
        return;
    }
    (chunk->isTile ? newTiles : newBlocks).push_back(std::move(chunk));
}

void ChunksCreator::update()
{
    if (level == nullptr) {
        return;
    }
    // Nothing called from these loops may queue another chunk: growing the list being walked would
    // invalidate the iteration.
    for (auto& chunk : newBlocks) {
        if (chunk && !chunk->bricksData.empty()) {
            auto block = std::make_unique<Block>(*level);
            block->createFromChunk(*chunk);
            level->blocksManager->blocks.push_back(std::move(block));
        }
        // Frees the chunk once its piece has been built from it; the null slots go with the clear
        // below.
        chunk.reset();
    }
    for (auto& chunk : newTiles) {
        if (chunk && !chunk->bricksData.empty()) {
            auto tile = std::make_unique<Tile>(*level);
            tile->createFromChunk(*chunk);
            level->tilesManager->tiles.push_back(std::move(tile));
        }
        chunk.reset();
    }
    newBlocks.clear();
    newTiles.clear();
}

void ChunksCreator::destroyChunksCreator()
{
    newBlocks.clear();
    newTiles.clear();
    level = nullptr;
}

} // namespace quakemor
