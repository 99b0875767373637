/*
 * Builds the level's props from the script manager's collision records and then drives them
 * through the base class interface. Construction reads the records once; after that each pass
 * walks the same list and skips the slots emptied by finished props. Teardown runs
 * destroyCollision on every remaining prop before freeing it, so its clip can leave the world
 * layer first.
 */
#include "levels/collisions/CollisionsManager.h"

#include "levels/Level.h"
#include "levels/ScriptManager.h"
#include "levels/collisions/Guy1Collision.h"
#include "levels/collisions/Guy2Collision.h"
#include "levels/collisions/Guy3Collision.h"
#include "levels/collisions/Guy4Collision.h"
#include "levels/collisions/Guy5Collision.h"
#include "levels/collisions/PunchMachineCollision.h"
#include "levels/collisions/SeagullCollision.h"

namespace quakemor {

namespace {

// Maps a record's type to its class; only the punch machine also takes the record's width. Null
// tells the constructor to pass the record over, so such records get no slot.
std::unique_ptr<Collision> makeProp(Level& level, const GenericScript& record)
{
    switch (record.type) {
    case CollisionsManager::PUNCH_MACHINE_TYPE:
        return std::make_unique<PunchMachineCollision>(level, record.x, record.y, record.width);
    case CollisionsManager::SEAGULL_TYPE:
        return std::make_unique<SeagullCollision>(level, record.x, record.y);
    case CollisionsManager::GUY1_TYPE:
        return std::make_unique<Guy1Collision>(level, record.x, record.y);
    case CollisionsManager::GUY2_TYPE:
        return std::make_unique<Guy2Collision>(level, record.x, record.y);
    case CollisionsManager::GUY3_TYPE:
        return std::make_unique<Guy3Collision>(level, record.x, record.y);
    case CollisionsManager::GUY4_TYPE:
        return std::make_unique<Guy4Collision>(level, record.x, record.y);
    case CollisionsManager::GUY5_TYPE:
        return std::make_unique<Guy5Collision>(level, record.x, record.y);
    default:
        return nullptr; // collision boxes belong to the level world
    }
}

} // namespace

CollisionsManager::CollisionsManager(Level& owner) : level(&owner)
{
    // Without a script manager the list stays empty and PUNCH_X stays 0, so the level must create
    // that manager before this one.
    if (!owner.scriptManager) {
        return;
    }
    for (const auto& record : owner.scriptManager->levelCollisions) {
        if (!record) {
            continue;
        }
        std::unique_ptr<Collision> prop = makeProp(owner, *record);
        if (!prop) {
            continue;
        }
        if (record->type == PUNCH_MACHINE_TYPE) {
            PUNCH_X = record->x;
        }
        collisions.push_back(std::move(prop));
    }
}

// Calling the teardown again after an explicit call does no harm, since the list is then already
// empty.
CollisionsManager::~CollisionsManager() { destroyCollisionsManager(); }

void CollisionsManager::update()
{
    for (auto& prop : collisions) {
        if (!prop) {
            continue;
        }
        prop->update();
        // The flag is read after update(), so a prop that finishes in this step is gone before the
        // next one. Emptying the slot rather than erasing it keeps the loop's iterators valid.
        if (prop->destroy) {
            prop->destroyCollision();
            prop.reset();
        }
    }
}

void CollisionsManager::updateScreenPosition(const Camera& camera)
{
    for (const auto& prop : collisions) {
        if (prop) prop->updateScreenPosition(camera);
    }
}

void CollisionsManager::stopAllSprites()
{
    for (const auto& prop : collisions) {
        if (prop) prop->stopSprite();
    }
}

void CollisionsManager::playAllSprites()
{
    for (const auto& prop : collisions) {
        if (prop) prop->playSprite();
    }
}

void CollisionsManager::destroyCollisionsManager()
{
    for (auto& prop : collisions) {
        if (prop) {
            prop->destroyCollision();
            prop.reset();
        }
    }
    collisions.clear();
    level = nullptr;
}

PunchMachineCollision* CollisionsManager::punchMachine() const
{
    for (const auto& prop : collisions) {
        // dynamic_cast on a null pointer gives null, so empty slots need no test of their own.
        if (auto* machine = dynamic_cast<PunchMachineCollision*>(prop.get())) {
            return machine;
        }
    }
    return nullptr;
}

} // namespace quakemor
