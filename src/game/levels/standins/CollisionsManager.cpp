/*
 * Builds a punch machine for each layout record of that type and skips empty or other records. The
 * level's script manager must exist before this is constructed, since its records are read at
 * once.
 */
#include "levels/standins/CollisionsManager.h"

#include "levels/Level.h"
#include "levels/ScriptManager.h"
#include "levels/standins/PunchMachineCollision.h"

namespace quakemor {

CollisionsManager::CollisionsManager(Level& owner) : level(&owner)
{
    for (const auto& record : owner.scriptManager->levelCollisions) {
        if (record && record->type == ScriptManager::PUNCH_MACHINE_TYPE) {
            PUNCH_X = record->x;
            collisions.push_back(std::make_unique<PunchMachineCollision>(owner, record->x, record->y));
        }
    }
}

void CollisionsManager::destroyCollisionsManager()
{
    collisions.clear();
    level = nullptr;
}

} // namespace quakemor
