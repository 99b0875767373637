#pragma once

namespace quakemor {

class Camera;
class Enemy;
class Level;

// Stand-in for the pick-up items until they land: no item is ever made.
class ItemsManager {
public:
    explicit ItemsManager(Level& owner) : level(&owner) {}

    void update() {}
    void updateScreenPosition(const Camera&) {}
    void stopAllSprites() {}
    void playAllSprites() {}
    void destroyItemsManager() { level = nullptr; }

    int getEnergyItemsAmount() const { return 0; }
    int getBonusItemsAmount() const { return 0; }
    void createItemEnemy(Enemy&) {}
    void createItemAt(int, double, double) {}

    Level* level;
};

} // namespace quakemor
