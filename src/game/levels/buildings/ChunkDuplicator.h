#pragma once

#include <memory>
#include <vector>

class b2Body;

namespace quakemor {

class Brick;
class Level;
struct Chunk;

// Copies bricks of one body into a Chunk for rebuilding elsewhere; the bricks themselves are
// left as they are, for their owner to take off.
class ChunkDuplicator {
public:
    /// `angle` is the parent's real angle; the bricks' places are read as on the unturned
    /// parent. Empty entries are skipped.
    static std::unique_ptr<Chunk> duplicate(Level& level, const std::vector<Brick*>& bricks, b2Body* body,
                                            double angle, bool isTile);
};

} // namespace quakemor
