#pragma once

#include <memory>
#include <vector>

#include "levels/buildings/Brick.h"
#include "platform/display/Geometry.h"

class b2Body;

namespace quakemor {

class Camera;
class Explosion;
class Level;
struct Chunk;

// One loose brick on its own dynamic body. It stays in the level until the level ends, also
// once its brick is gone.
class Tile {
public:
    explicit Tile(Level& owner) : level(&owner) {}
    ~Tile();
    Tile(const Tile&) = delete;
    Tile& operator=(const Tile&) = delete;

    /// A body at the chunk's old origin and angle, at rest, carrying the chunk's first brick.
    void createFromChunk(Chunk& chunk);

    void update();
    void checkBricksDestroyAsapFlags();
    bool checkExplosionIntersection(const Explosion& explosion);
    /// Takes the brick off once it is flagged and out of energy.
    void checkDamages();
    void updateScreenPosition(const Camera& camera);
    void destroyTile();
    /// The box its brick covers now, px; empty once the brick is gone.
    platform::Rect getRectangleArea() const;

    /// The brick, or null once it is gone.
    Brick* brick() const { return bricks.empty() ? nullptr : bricks.front().get(); }

    Level* level;
    b2Body* body = nullptr;
    std::vector<std::unique_ptr<Brick>> bricks; ///< one slot
    bool destroyAsap = false; ///< a building is made where it lies: it goes in this frame's tile pass
};

} // namespace quakemor
