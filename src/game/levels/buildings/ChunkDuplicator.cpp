/*
 * Turns live bricks into a Chunk that can be rebuilt on another body. For each brick that still
 * has a fixture and a sprite it makes a fresh fixture definition, sprite and record, and it leaves
 * the source bricks unchanged.
 */
#include "levels/buildings/ChunkDuplicator.h"

#include <box2d/b2_body.h>

#include "levels/Level.h"
#include "levels/buildings/Brick.h"
#include "levels/buildings/BricksCreator.h"
#include "levels/buildings/Chunk.h"
#include "platform/core/Numbers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

std::unique_ptr<Chunk> ChunkDuplicator::duplicate(Level& level, const std::vector<Brick*>& bricks, b2Body* body,
                                                  double angle, bool isTile)
{
    auto chunk = std::make_unique<Chunk>();
    chunk->isTile = isTile;
    chunk->oldParentBodyAngle = angle;
    // Without a body there is no origin to measure from; the chunk stays empty, and
    // ChunksCreator::update builds nothing from it.
    if (body == nullptr) {
        return chunk;
    }
    chunk->oldParentBodyPosition = body->GetPosition();
    // The chunk keeps the exact position in metres, while the fixture definitions get whole
    // pixels: an origin at 100.4 and a centre at 110.5 are passed as 100 and 111.
    const platform::Point exactOrigin = platform::toPixels(body->GetPosition());
    const platform::Point origin{platform::roundHalfUp(exactOrigin.x), platform::roundHalfUp(exactOrigin.y)};
    for (Brick* brick : bricks) {
        if (brick == nullptr || brick->fixture == nullptr || !brick->sprite) {
            continue;
        }
        const platform::Point exactCentre = brick->unturnedCentre();
        const platform::Point centre{platform::roundHalfUp(exactCentre.x), platform::roundHalfUp(exactCentre.y)};
        BrickCopyData copy;
        copy.fixtureDef = level.bricksCreator->getFixtureDef(*brick->sprite, centre, origin, isTile);
        copy.sprite = level.bricksCreator->getBrickSprite(*brick->sprite);
        copy.prop = std::make_unique<Properties>();
        copy.prop->copyFromOtherBrick(*brick);
        chunk->bricksData.push_back(std::move(copy));
    }
    return chunk;
}

} // namespace quakemor
