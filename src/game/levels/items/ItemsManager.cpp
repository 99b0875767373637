/*
 * Owns a level's pick-ups in one list. The constructor fills it with the layout's infinite power
 * items, and createItemEnemy appends what destroyed enemies drop. The update pass runs each item,
 * counts the taken ones and empties finished slots without closing the gaps, so the passes over
 * the list must skip null entries. Only destroyItemsManager clears the list; it also drops the
 * level, which the drop code needs.
 */
#include "levels/items/ItemsManager.h"

#include <algorithm>

#include "entities/AnimationManager.h"
#include "entities/Hero.h"
#include "entities/enemies/Enemy.h"
#include "levels/Level.h"
#include "levels/ScriptManager.h"
#include "levels/items/BombItem.h"
#include "levels/items/EnergyItem.h"
#include "levels/items/MagnetItem.h"
#include "levels/items/ThunderItem.h"
#include "platform/core/Random.h"

namespace quakemor {

namespace {
// Layout record types and special item indices share one numbering.
constexpr int BOMB = 0;
constexpr int THUNDER = 1;
constexpr int MAGNET = 2;

std::unique_ptr<Item> makePowerItem(Level& level, int type, platform::Point at, bool infinite)
{
    switch (type) {
    case BOMB:
        return std::make_unique<BombItem>(level, at.x, at.y, infinite);
    case THUNDER:
        return std::make_unique<ThunderItem>(level, at.x, at.y, infinite);
    case MAGNET:
        return std::make_unique<MagnetItem>(level, at.x, at.y, infinite);
    default:
        return nullptr;
    }
}

template <typename Kind>
int countLive(const std::vector<std::unique_ptr<Item>>& items)
{
    // A dynamic_cast of a null pointer gives null, so emptied slots are not counted.
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const std::unique_ptr<Item>& item) {
        return dynamic_cast<const Kind*>(item.get()) != nullptr;
    }));
}
} // namespace

ItemsManager::ItemsManager(Level& owner) : level(&owner)
{
    if (!level->scriptManager) {
        return;
    }
    for (const auto& record : level->scriptManager->levelItems) {
        if (record) {
            if (auto item = makePowerItem(*level, record->type, {record->x, record->y}, true)) {
                items.push_back(std::move(item));
            }
        }
    }
}

// The size is read again on each turn, so an item appended during the pass gets its first update
// in that same pass.
void ItemsManager::update()
{
    // By index: an item appended during the pass leaves nothing dangling.
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (!items[i]) {
            continue;
        }
        items[i]->update();
        if (items[i]->destroy) {
            // The flag has to be read before the slot is reset. An item that ran out is removed
            // without being counted.
            if (items[i]->wasCollected()) ++itemsCollected;
            items[i]->destroyItem();
            items[i].reset();
        }
    }
}

void ItemsManager::updateScreenPosition(const Camera& camera)
{
    forEachItem([&camera](Item& item) { item.updateScreenPosition(camera); });
}

void ItemsManager::stopAllSprites()
{
    forEachItem([](Item& item) { item.stopSprite(); });
}

void ItemsManager::playAllSprites()
{
    forEachItem([](Item& item) { item.playSprite(); });
}

void ItemsManager::destroyItemsManager()
{
    forEachItem([](Item& item) { item.destroyItem(); });
    items.clear();
    level = nullptr;
}

int ItemsManager::getEnergyItemsAmount() const { return countLive<EnergyItem>(items); }

int ItemsManager::getBonusItemsAmount() const { return countLive<BombItem>(items); }

ItemsManager::Drop ItemsManager::RollDrop(double energyPercent, double bonusPercent, double roll)
{
    // With energy 20 and bonus 10, none is 70: a roll of 69 gives nothing, 75 gives energy and 90
    // gives a special item. If the two add up to 100 or more, no roll from 0 up gives nothing.
    const double none = 100.0 - (energyPercent + bonusPercent);
    if (roll < none) return Drop::None;
    if (roll < none + energyPercent) return Drop::Energy;
    return Drop::Special;
}

platform::Point ItemsManager::DropPoint(double enemyX, double enemyY, double heroX)
{
    // With the hero at x 500, an enemy at (550, 90) drops at (596, 128), while one at (700, 300)
    // drops where it is.
    return {enemyX > heroX + DROP_AHEAD ? enemyX : heroX + DROP_AHEAD, enemyY < DROP_TOP ? DROP_TOP : enemyY};
}

void ItemsManager::createItemEnemy(Enemy& enemy)
{
    if (level == nullptr || !level->variant().dropsItems || !level->hero) {
        return;
    }
    level->setPercentageValues();
    const double energy = level->getPercentageEnergy();
    const double bonus = level->getPercentageBonus();
    // The mean of two draws: most rolls land near the middle.
    const double first = platform::Random::Next() * 100.0;
    const double second = platform::Random::Next() * 100.0;
    // Averaging makes the high bands rarer than their percentages say. With even draws, a bonus of
    // 10 needs a mean of at least 90, which happens about 2 times in 100.
    const double roll = (first + second) / 2.0;
    const platform::Point at = DropPoint(enemy.xPos, enemy.yPos, level->hero->xPos);
    switch (RollDrop(energy, bonus, roll)) {
    case Drop::None:
        break;
    case Drop::Energy:
        items.push_back(std::make_unique<EnergyItem>(*level, at.x, at.y));
        ++level->GIVEN_ENERGY_BONUS;
        break;
    case Drop::Special:
        createSpecialItem(level->getSpecialItemIndex(), at);
        ++level->GIVEN_SPECIAL_BONUS;
        break;
    }
}

// Uses level without a test, so it must not be called after destroyItemsManager.
void ItemsManager::createSpecialItem(int index, platform::Point at)
{
    // An index of no known kind gives a bomb.
    auto item = makePowerItem(*level, index, at, false);
    items.push_back(item ? std::move(item) : makePowerItem(*level, BOMB, at, false));
}

void ItemsManager::createItemAt(int index, double, double)
{
    if (index >= ROAR_INDEX && level != nullptr && level->hero && level->hero->animationManager) {
        level->hero->animationManager->performAction(AnimationManager::RoarAction);
    }
}

} // namespace quakemor
