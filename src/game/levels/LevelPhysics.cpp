/*
 * Owns the Box2D world of a level, connects its listeners and publishes it through Utils::m_world,
 * where other code creates and destroys bodies. Both constructors go through createWorld; the
 * world then lasts until destroyLevelPhysics.
 */
#include "levels/LevelPhysics.h"

#include <box2d/b2_world.h>

#include "Utils.h"
#include "levels/ContactListener.h"
#include "levels/LevelContactSink.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

LevelPhysics::LevelPhysics(Level& owner) : level(&owner), ownSink_(std::make_unique<LevelContactSink>(owner))
{
    createWorld(*ownSink_);
}

LevelPhysics::LevelPhysics(Level* owner, ContactSink& sink) : level(owner) { createWorld(sink); }

LevelPhysics::~LevelPhysics() { destroyLevelPhysics(); }

void LevelPhysics::createWorld(ContactSink& sink)
{
    world_ = std::make_unique<b2World>(platform::GRAVITY);
    world_->SetAllowSleeping(true);
    world_->SetWarmStarting(true);
    cListener = std::make_unique<ContactListener>(sink);
    // Box2D keeps a raw pointer, so the listener has to outlive its use by the world.
    world_->SetContactListener(cListener.get());
    world_->SetDestructionListener(&jointListener);
    groundBody = platform::createGroundBody(world_.get());
    Utils::m_world = world_.get();
}

void LevelPhysics::update()
{
    if (!world_) {
        return;
    }
    // The step is fixed whatever time has really passed: thirty updates make one simulated second.
    world_->Step(static_cast<float>(m_timeStep), m_velocityIterations, m_positionIterations);
    world_->ClearForces();
}

void LevelPhysics::destroyLevelPhysics()
{
    if (!world_) {
        return;
    }
    cListener->destroyContactListener();
    world_->SetContactListener(nullptr);
    // Clears the global only if it still names this world, not one published since.
    if (Utils::m_world == world_.get()) {
        Utils::m_world = nullptr;
    }
    world_.reset();
    cListener.reset();
    ownSink_.reset();
    groundBody = nullptr;
    level = nullptr;
}

} // namespace quakemor
