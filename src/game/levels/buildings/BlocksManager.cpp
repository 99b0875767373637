/*
 * Makes one Block for each group number among the script manager's block boxes and forwards the
 * frame's calls to them. The script manager must have read the layout before, and without one
 * there are no blocks. A finished block is destroyed in update and leaves a null slot, which the
 * other loops pass over.
 */
#include "levels/buildings/BlocksManager.h"

#include <algorithm>

#include "levels/Level.h"
#include "levels/ScriptManager.h"

namespace quakemor {

BlocksManager::BlocksManager(Level& owner) : level(&owner)
{
    if (!level->scriptManager) {
        return;
    }
    const ScriptManager::Records& boxes = level->scriptManager->levelBlocks;
    // Ends as the highest type plus one: types 0 and 4 give five passes, of which 1 to 3 find no
    // box and make no block.
    int groups = 0;
    for (const auto& box : boxes) {
        if (box) groups = std::max(groups, box->type + 1);
    }
    for (int group = 0; group < groups; ++group) {
        std::vector<platform::Rect> rectangles;
        for (const auto& box : boxes) {
            if (box && box->type == group) {
                rectangles.push_back({box->x, box->y, box->width, box->height});
            }
        }
        if (!rectangles.empty()) {
            blocks.push_back(std::make_unique<Block>(*level, rectangles));
        }
    }
}

void BlocksManager::update()
{
    for (auto& block : blocks) {
        if (!block) {
            continue;
        }
        block->update();
        if (block->noMoreBricksFlag || block->destroyAsap) {
            // This must precede the reset, as Block's defaulted destructor does nothing with its
            // raw body pointer.
            block->destroyBlock();
            block.reset();
        }
    }
}

void BlocksManager::checkBricksDestroyAsapFlags()
{
    for (const auto& block : blocks) {
        if (block) block->checkBricksDestroyAsapFlags();
    }
}

void BlocksManager::checkDamages()
{
    for (const auto& block : blocks) {
        if (block) block->checkDamages();
    }
}

void BlocksManager::updateScreenPosition(const Camera& camera)
{
    for (const auto& block : blocks) {
        if (block) block->updateScreenPosition(camera);
    }
}

void BlocksManager::destroyBlocksManager()
{
    for (const auto& block : blocks) {
        if (block) block->destroyBlock();
    }
    blocks.clear();
    level = nullptr;
}

} // namespace quakemor
