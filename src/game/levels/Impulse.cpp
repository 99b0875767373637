/*
 * Applies one explosion's push to the level: the Blocks first, then the Tiles, each through the
 * same helper, which measures in px from the body's centre of mass and gives an impulse of fixed
 * size.
 */
#include "levels/Impulse.h"

#include <cmath>

#include <box2d/b2_body.h>

#include "Utils.h"
#include "levels/Level.h"
#include "levels/buildings/BlocksManager.h"
#include "levels/buildings/TilesManager.h"

namespace quakemor {

namespace {
void push(b2Body* body, double x, double y, double reach, double power)
{
    if (body == nullptr) {
        return;
    }
    const b2Vec2 centre = body->GetWorldCenter();
    const double dx = centre.x * Utils::m_scale - x;
    const double dy = centre.y * Utils::m_scale - y;
    const double distanceSquared = dx * dx + dy * dy;
    // A body exactly at the origin has no way out; it is left alone.
    if (distanceSquared >= reach * reach || distanceSquared == 0.0) {
        return;
    }
    // Dividing by the length leaves only the direction, so distance does not weaken the push: dx
    // 30, dy 40 and power 10 give (6, 8).
    const double length = std::sqrt(distanceSquared);
    body->ApplyLinearImpulse(b2Vec2(static_cast<float>(power * dx / length), static_cast<float>(power * dy / length)),
                             centre, true);
}
} // namespace

void Impulse::process()
{
    if (level != nullptr) {
        if (level->blocksManager) {
            for (const auto& block : level->blocksManager->blocks) {
                if (block) push(block->body, xPos, yPos, bigRadius, power);
            }
        }
        if (level->tilesManager) {
            for (const auto& tile : level->tilesManager->tiles) {
                if (tile) push(tile->body, xPos, yPos, TILE_REACH * bigRadius, power);
            }
        }
    }
    // Set even when there was no level to push.
    processed = true;
}

} // namespace quakemor
