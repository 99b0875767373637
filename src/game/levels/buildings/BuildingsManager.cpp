/*
 * Sorts the level's building boxes into groups once, at construction, then turns a whole group
 * into a Building when the camera's right edge comes near its leftmost box. The remaining passes
 * walk the list of buildings and forward the call. A group waits in `groups` until it is built and
 * is then emptied, which keeps it from being built twice.
 */
#include "levels/buildings/BuildingsManager.h"

#include <algorithm>
#include <limits>

#include "Utils.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/LevelData.h"
#include "levels/ScriptManager.h"
#include "levels/buildings/BlocksManager.h"
#include "levels/buildings/TilesManager.h"
#include "levels/decorations/DecorationsManager.h"
#include "platform/core/Numbers.h"

namespace quakemor {

BuildingsManager::BuildingsManager(Level& owner) : level(&owner)
{
    if (!level->scriptManager) {
        return;
    }
    const ScriptManager::Records& boxes = level->scriptManager->levelBuildings;
    int count = 0;
    // The highest type plus one sizes the list, so a box's type can index it directly: types 0, 1
    // and 4 make five entries, with 2 and 3 left empty. Null boxes and negative types join no
    // group.
    for (const auto& box : boxes) {
        if (box) count = std::max(count, box->type + 1);
    }
    groups.resize(static_cast<std::size_t>(count));
    for (const auto& box : boxes) {
        if (box && box->type >= 0) {
            groups[static_cast<std::size_t>(box->type)].push_back({box->x, box->y, box->width, box->height});
        }
    }
}

void BuildingsManager::preUpdate()
{
    if (!level->camera) {
        return;
    }
    const double reach = level->camera->x() + Utils::WIDTH + MAKE_AHEAD;
    for (auto& group : groups) {
        if (group.empty()) {
            continue;
        }
        // With the view's right edge at 1000 the reach is 1016: a leftmost box at 1015 builds the
        // group with all its boxes, one at 1016 still waits.
        double leftmost = std::numeric_limits<double>::max();
        for (const platform::Rect& box : group) {
            leftmost = std::min(leftmost, box.x);
        }
        if (leftmost >= reach) {
            continue;
        }
        buildings.push_back(std::make_unique<Building>(*level, group));
        if (level->decorationsManager) {
            level->decorationsManager->fetchAndInitDecorations(group);
        }
        // Only the contents go: erasing the entry itself would upset the running loop and shift
        // the later group numbers.
        group.clear();
    }
}

void BuildingsManager::checkBricksDestroyAsapFlags()
{
    for (const auto& building : buildings) {
        if (building) building->checkBricksDestroyAsapFlags();
    }
}

void BuildingsManager::checkDamages()
{
    for (const auto& building : buildings) {
        if (building) building->checkDamages();
    }
}

void BuildingsManager::update()
{
    // One set flag is enough, and the flags are read before any building's update, so the tiles
    // are refreshed at most once per call and ahead of all the updates.
    const bool lostBricks = std::any_of(buildings.begin(), buildings.end(),
                                        [](const auto& building) { return building && building->floodFillFlag; });
    if (lostBricks && level->levelData) {
        level->levelData->updateTiles();
    }
    for (const auto& building : buildings) {
        if (building) building->update();
    }
}

void BuildingsManager::updateScreenPosition(const Camera& camera)
{
    for (const auto& building : buildings) {
        if (building) building->updateScreenPosition(camera);
    }
}

int BuildingsManager::getClosestBuildingXPos() const
{
    // This start value is the answer when there are no buildings. It also caps a mean as large as
    // Building::NO_NEAR_BRICK, 9999999999, which would not fit a 32-bit int in the truncation
    // below.
    double closest = NO_BUILDING_NEAR;
    for (const auto& building : buildings) {
        if (building) closest = std::min(closest, building->averageBricksXPos);
    }
    return platform::truncateToInt(closest);
}

int BuildingsManager::bricksAlive() const
{
    int alive = 0;
    const auto count = [&alive](const auto& bricks) {
        for (const auto& brick : bricks) {
            // An emptied slot is null, and a brick without a fixture no longer counts as standing.
            if (brick && brick->fixture != nullptr) ++alive;
        }
    };
    for (const auto& building : buildings) {
        if (building) count(building->bricks);
    }
    if (level != nullptr && level->blocksManager) {
        for (const auto& block : level->blocksManager->blocks) {
            if (block) count(block->bricks);
        }
    }
    if (level != nullptr && level->tilesManager) {
        for (const auto& tile : level->tilesManager->tiles) {
            if (tile) count(tile->bricks);
        }
    }
    return alive;
}

void BuildingsManager::destroyBuildingsManager()
{
    for (const auto& building : buildings) {
        if (building) building->destroyBuilding();
    }
    buildings.clear();
    groups.clear();
    level = nullptr;
}

} // namespace quakemor
