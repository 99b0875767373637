/*
 * Adds a hint clip to a bomb pick-up. The constructor puts it in the world layer and hides it
 * after level 1; each update lets PowerItem do its work, then copies the picture's position to the
 * hint.
 */
#include "levels/items/BombItem.h"

#include "Utils.h"
#include "entities/Hero.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/display/DisplayContainer.h"

namespace quakemor {

namespace {
constexpr int FRAME = 17;
constexpr double HINT_SCALE = 1.5;
} // namespace

BombItem::BombItem(Level& owner, double x, double y, bool isInfinite)
    : PowerItem(owner, x, y, FRAME, Hero::POWER_BOMB, isInfinite), hitSprite(platform::ArtCatalogue::Create("HitSprite"))
{
    // The hint keeps its place in the layer; the picture goes behind everything.
    if (Utils::world) {
        Utils::world->addChild(hitSprite);
        Utils::world->setChildIndex(itemSprite.get(), 0);
    }
    if (Utils::CurrentLevel > 1) {
        hitSprite->visible = false;
    }
}

// Virtual calls don't reach overrides from a destructor, so the name is qualified. Item's
// destructor then runs its own cleanup again, which the null tests turn into a no-op.
BombItem::~BombItem() { BombItem::destroyItem(); }

void BombItem::destroyItem()
{
    if (hitSprite) {
        hitSprite->removeFromParent();
        hitSprite.reset();
    }
    Item::destroyItem();
}

void BombItem::update()
{
    PowerItem::update();
    if (hitSprite && hitSprite->visible && itemSprite) {
        hitSprite->x = itemSprite->x;
        hitSprite->y = itemSprite->y;
        hitSprite->scaleX = HINT_SCALE;
        hitSprite->scaleY = HINT_SCALE;
    }
}

} // namespace quakemor
