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

// Several bricks on one dynamic body: a block placed in the layout, or a piece cut off a
// building or split off another block. It strikes bricks like the monster's fist, blows itself
// up at its 15th and 20th update, splits when it loses bricks, and goes once it is empty or
// has left the area kept around the view.
class Block {
public:
    static constexpr int FIRST_SELF_EXPLOSION = 15;
    static constexpr int SECOND_SELF_EXPLOSION = 20;
    static constexpr double START_PUSH = 5.0; ///< kg m/s, in a random direction
    static constexpr double KEEP_MARGIN = 48.0;
    static constexpr double KEEP_WIDTH = 416.0; ///< the fixed 320 x 240 view grown by the margin
    static constexpr double KEEP_HEIGHT = 336.0;

    /// An empty Block, built later from a chunk.
    explicit Block(Level& owner) : level(&owner) {}
    /// A placed Block of the layout's bricks inside the given boxes (px).
    Block(Level& owner, const std::vector<platform::Rect>& boxes);
    ~Block();
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;

    void createFromChunk(Chunk& chunk);

    void update();
    void checkBricksDestroyAsapFlags();
    bool checkExplosionIntersection(const Explosion& explosion);
    void checkDamages();
    /// The span of the bricks' centres, px, at least 16 each way; empties the slots of bricks
    /// the split took off and updates the others. Empty for a Block with no brick.
    platform::Rect getRectangleArea();
    void addRemovedBrickReference(Brick* brick);
    void updateScreenPosition(const Camera& camera);
    void destroyBlock();

    Level* level;
    b2Body* body = nullptr;
    std::vector<std::unique_ptr<Brick>> bricks; ///< emptied slots stay
    bool floodFillFlag = false;
    std::vector<Brick*> removedBricksReferences; ///< hit this frame, waiting for the split
    bool noMoreBricksFlag = false;
    bool destroyAsap = false;
    bool impulseAsap = true;
    int explosion_counter = 0;

private:
    b2Body* createBody(float x, float y, float angle);
    void markFists();
    void split();
};

} // namespace quakemor
