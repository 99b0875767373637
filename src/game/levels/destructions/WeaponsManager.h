#pragma once

#include <memory>
#include <vector>

#include "levels/destructions/Weapon.h"

class b2Fixture;

namespace quakemor {

class Camera;
class Level;

// The level's weapons: the missiles that missile helicopters carry and let go. The layout's
// weapon markers make nothing. A finished weapon is removed at the next update and leaves an
// empty slot; the list is never compacted during a level.
class WeaponsManager {
public:
    explicit WeaponsManager(Level& owner);
    ~WeaponsManager();
    WeaponsManager(const WeaponsManager&) = delete;
    WeaponsManager& operator=(const WeaponsManager&) = delete;

    /// Each weapon's update; one that is then finished is removed.
    void update();
    void updateScreenPosition(const Camera& camera);
    void stopAllSprites();
    void playAllSprites();
    /// Removes every weapon, letting go of its carrier first; safe to call twice.
    void destroyWeaponsManager();

    /// From the contact rules: a weapon fixture against a brick, with the brick's centre px.
    void hitBrick(b2Fixture* weaponFixture, double impulse, int x, int y);
    /// From the contact rules: a weapon fixture against an enemy's. Only an enemy still moved by
    /// its own motion is hit, and only then does the weapon count the hit.
    void hitEnemy(b2Fixture* weaponFixture, b2Fixture* enemyFixture, double impulse);
    /// The first weapon whose fixtures hold this one, or null.
    Weapon* getWeapon(const b2Fixture* fixture) const;

    std::vector<std::unique_ptr<Weapon>> weapons; ///< in order of arrival; empty slots stay
    Level* level;

private:
    template <typename Pass>
    void forEachWeapon(Pass pass)
    {
        for (const auto& weapon : weapons) {
            if (weapon) pass(*weapon);
        }
    }
};

} // namespace quakemor
