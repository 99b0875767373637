/*
 * Rebuilds one copied brick on a dynamic body of its own and passes the level's frame passes on to
 * it. The passes go through brick(), so they do nothing on a tile that was never built or has lost
 * its brick.
 */
#include "levels/buildings/Tile.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include "Utils.h"
#include "levels/Level.h"
#include "levels/buildings/Brick.h"
#include "levels/buildings/Chunk.h"
#include "levels/decorations/LevelDecoration.h"
#include "platform/physics/FixtureBox.h"
#include "platform/physics/PhysicsHelpers.h"

namespace quakemor {

Tile::~Tile() = default;

void Tile::createFromChunk(Chunk& chunk)
{
    // An empty chunk leaves body null and bricks empty.
    if (chunk.bricksData.empty()) {
        return;
    }
    body = platform::createBody(Utils::m_world, {.type = b2_dynamicBody,
                                                  .position = chunk.oldParentBodyPosition,
                                                  .angle = static_cast<float>(chunk.oldParentBodyAngle)});

    BrickCopyData& data = chunk.bricksData.front();
    b2Fixture* fixture = data.fixtureDef.createMassless(*body);
    // The fixture was added without updating the mass, so the body's mass is computed here, once
    // its shape is in place.
    body->ResetMassData();
    bricks.push_back(std::make_unique<Brick>(*level, *data.sprite, fixture, std::move(data.prop)));
    Brick& rebuilt = *bricks.back();
    // The copied record still names the decoration welded to the old brick. Its brick link is
    // changed before the joint is redefined, so that the joint can be made to the new brick.
    if (rebuilt.prop->decoration != nullptr) {
        rebuilt.prop->decoration->brick = &rebuilt;
        rebuilt.prop->decoration->redefineJoint();
    }
}

void Tile::update()
{
    if (Brick* own = brick()) own->update();
}

void Tile::checkBricksDestroyAsapFlags()
{
    if (Brick* own = brick()) own->checkBricksDestroyAsapFlags();
}

bool Tile::checkExplosionIntersection(const Explosion& explosion)
{
    Brick* own = brick();
    return own != nullptr && own->checkExplosionIntersection(explosion);
}

void Tile::checkDamages()
{
    Brick* own = brick();
    // Energy of exactly 0 counts as used up, but an unflagged brick stays whatever its energy.
    if (own == nullptr || !own->hitFlag || own->prop->energy > 0.0) {
        return;
    }
    own->remove(body, body->GetAngle());
    own->destroyBrick();
    // The slot stays in the vector holding null, which brick() reports as no brick.
    bricks.front().reset();
    // The empty body stays in its place in the list but no longer takes part in the
    // simulation: with no fixture it would only fall for ever.
    body->SetEnabled(false);
}

void Tile::updateScreenPosition(const Camera& camera)
{
    if (Brick* own = brick()) own->updateScreenPosition(camera);
}

platform::Rect Tile::getRectangleArea() const
{
    const Brick* own = brick();
    return own != nullptr && own->fixture != nullptr ? platform::fixtureBox(*own->fixture) : platform::Rect{};
}

void Tile::destroyTile()
{
    Brick::DestroyAll(bricks, body);
    level = nullptr;
}

} // namespace quakemor
