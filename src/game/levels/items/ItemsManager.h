#pragma once

#include <memory>
#include <vector>

#include "levels/items/Item.h"
#include "platform/display/Geometry.h"

namespace quakemor {

class Camera;
class Enemy;
class Level;

// Every pick-up item of a level: the power items the layout places, and the items that
// destroyed enemies drop by the level's odds. It also passes a building's heavy loss on to
// the monster as a roar.
class ItemsManager {
public:
    /// What an enemy's drop roll gives.
    enum class Drop { None, Energy, Special };

    static constexpr double DROP_AHEAD = 96.0; ///< a drop lies at least this far ahead of the monster
    static constexpr double DROP_TOP = 128.0;  ///< and no higher than this world y
    static constexpr int ROAR_INDEX = 10;      ///< a building loss index from which the monster roars

    /// Creates the layout's items; the monster does not exist yet.
    explicit ItemsManager(Level& owner);

    void update();
    void updateScreenPosition(const Camera& camera);
    void stopAllSprites();
    void playAllSprites();
    /// Removes every item and drops the level; safe to call twice.
    void destroyItemsManager();

    /// Live energy items.
    int getEnergyItemsAmount() const;
    /// Live bomb items; thunder and magnet items do not count.
    int getBonusItemsAmount() const;
    /// The drop decision for an enemy in its exploding step.
    void createItemEnemy(Enemy& enemy);
    /// A building lost bricks in one update; `index` 1 to 13 grows with the loss. No item is
    /// made: from index 10 the monster roars.
    void createItemAt(int index, double x, double y);

    /// The drop for a roll r in [0, 100) under the energy and special percentages: no drop
    /// below 100 - (E + B), then energy for the next E, special for the rest.
    static Drop RollDrop(double energyPercent, double bonusPercent, double roll);
    /// Where an enemy at (x, y) drops its item: at least 96 px ahead of the monster, at y 128 or lower.
    static platform::Point DropPoint(double enemyX, double enemyY, double heroX);
    /// A dropped item of a special index: 0 bomb, 1 thunder, 2 magnet, any other a bomb.
    void createSpecialItem(int index, platform::Point at);

    std::vector<std::unique_ptr<Item>> items; ///< in creation order; finished slots are emptied
    int itemsCollected = 0;                   ///< items the monster took in this level
    Level* level;

private:
    template <typename Pass>
    void forEachItem(Pass pass)
    {
        for (const auto& item : items) {
            if (item) pass(*item);
        }
    }
};

} // namespace quakemor
