#pragma once

class b2Fixture;

namespace quakemor {

class Camera;
class Level;

// Stand-in for the weapons until they land: no weapon owns any fixture.
class WeaponsManager {
public:
    explicit WeaponsManager(Level& owner) : level(&owner) {}

    void update() {}
    void updateScreenPosition(const Camera&) {}
    void stopAllSprites() {}
    void playAllSprites() {}
    void destroyWeaponsManager() { level = nullptr; }
    void hitBrick(b2Fixture*, double, int, int) {}
    void hitEnemy(b2Fixture*, b2Fixture*, double) {}

    Level* level;
};

} // namespace quakemor
