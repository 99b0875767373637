/*
 * Passes each per-frame call on to the tiles still present; a destroyed tile leaves an empty slot,
 * so every loop tests the pointer first.
 */
#include "levels/buildings/TilesManager.h"

namespace quakemor {

void TilesManager::update()
{
    for (auto& tile : tiles) {
        // A flagged tile is removed before its turn to update, so it is not stepped once more.
        if (tile && tile->destroyAsap) {
            tile->destroyTile();
            tile.reset();
        }
        if (tile) tile->update();
    }
}

void TilesManager::checkBricksDestroyAsapFlags()
{
    for (const auto& tile : tiles) {
        if (tile) tile->checkBricksDestroyAsapFlags();
    }
}

void TilesManager::checkDamages()
{
    for (const auto& tile : tiles) {
        if (tile) tile->checkDamages();
    }
}

void TilesManager::updateScreenPosition(const Camera& camera)
{
    for (const auto& tile : tiles) {
        if (tile) tile->updateScreenPosition(camera);
    }
}

void TilesManager::destroyTilesManager()
{
    for (const auto& tile : tiles) {
        if (tile) tile->destroyTile();
    }
    tiles.clear();
    level = nullptr;
}

} // namespace quakemor
