#pragma once

#include <memory>

#include "platform/physics/JointDestructionListener.h"

class b2Body;
class b2World;

namespace quakemor {

class ContactListener;
class ContactSink;
class Level;

// The level's one physics world: made when the level is built, stepped once a frame, released
// at teardown. Contacts reach the game only through its contact rules.
class LevelPhysics {
public:
    explicit LevelPhysics(Level& owner);
    /// A world whose contact rules act on the given sink (tests).
    LevelPhysics(Level* owner, ContactSink& sink);
    ~LevelPhysics();
    LevelPhysics(const LevelPhysics&) = delete;
    LevelPhysics& operator=(const LevelPhysics&) = delete;

    /// One step of 1/30 s, then the accumulated forces are cleared.
    void update();
    void destroyLevelPhysics();

    Level* level;
    double m_timeStep = 1.0 / 30.0;
    int m_velocityIterations = 10;
    int m_positionIterations = 10;
    std::unique_ptr<ContactListener> cListener;
    /// The world's one static body, for mouse joints and pins.
    b2Body* groundBody = nullptr;
    /// Clears the owners' handles of joints that go with their bodies.
    platform::JointDestructionListener jointListener;

private:
    void createWorld(ContactSink& sink);

    std::unique_ptr<ContactSink> ownSink_;
    std::unique_ptr<b2World> world_;
};

} // namespace quakemor
