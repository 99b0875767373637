/*
 * Runs the life of a pick-up: it stands in the world layer, tests each update whether the hero has
 * reached it, and ages until it blinks and expires. Being taken and running out both just set
 * destroy; the owner of the item has to call destroyItem and drop it. The world position stays
 * fixed, and updateScreenPosition turns it into screen coordinates from the camera.
 */
#include "levels/items/Item.h"

#include <cmath>
#include <memory>

#include <box2d/b2_body.h>

#include "SoundSystem.h"
#include "Utils.h"
#include "entities/Hero.h"
#include "entities/particles/ParticlesManager.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/display/DisplayContainer.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {
platform::ClipPtr itemPicture(int frame)
{
    platform::ClipPtr picture = platform::ArtCatalogue::Create("ItemSprite");
    picture->gotoAndStop(frame);
    return picture;
}
} // namespace

Item::Item(Level& owner, double x, double y, int frame)
    : level(&owner), originalXPos(x), originalYPos(y), xPos(x), yPos(y), itemSprite(itemPicture(frame)), frame_(frame)
{
    if (Utils::world) {
        Utils::world->addChildAt(itemSprite, 0);
    }
}

Item::~Item() { Item::destroyItem(); }

void Item::destroyItem()
{
    if (itemSprite) {
        itemSprite->removeFromParent();
        itemSprite.reset();
    }
    level = nullptr;
}

bool Item::reachedBy(const Hero& hero) const
{
    // The fist is a physics body, so its position is converted to pixels before it is compared
    // with the item's.
    if (hero.fistBody != nullptr) {
        const platform::Point fist = platform::toPixels(hero.fistBody->GetPosition());
        if (Utils::CircleHitTest({fist.x, fist.y}, FIST_REACH, {xPos, yPos})) {
            return true;
        }
    }
    // Walking past takes it whatever the heights.
    return std::abs(hero.xPos - xPos) < WALK_REACH;
}

void Item::update()
{
    const Hero* hero = level != nullptr ? level->hero.get() : nullptr;
    // Testing destroy first keeps an item that is already finished from giving its effect a second
    // time.
    if (!destroy && hero != nullptr && reachedBy(*hero)) {
        collected();
    }
    ++timeAlive;
    // From update 91 the picture flips each time: hidden at 91, shown at 92. Update 151 sets
    // destroy.
    if (timeAlive > STEADY_UPDATES && itemSprite) {
        itemSprite->visible = !itemSprite->visible;
    }
    if (timeAlive > LIFETIME_UPDATES) {
        destroy = true;
    }
}

void Item::collected()
{
    destroy = true;
    wasCollected_ = true;
    if (level == nullptr) {
        return;
    }
    if (level->hero) {
        giveEffect(*level->hero);
    }
    SoundSystem::PlaySound("bonus");
    if (!level->particlesManager) {
        return;
    }
    // The flourish carries the item's picture in its inner container; art without one
    // carries it in the flourish itself.
    platform::ClipPtr flourish = platform::ArtCatalogue::Create("CollectedItemParticleSprite");
    // The flourish gets a fresh picture of the same frame, because destroyItem takes itemSprite
    // away.
    auto holder = std::dynamic_pointer_cast<platform::DisplayContainer>(flourish->getChildByName("gfxHandle"));
    (holder ? holder : flourish)->addChild(itemPicture(frame_));
    flourish->gotoAndPlay(1);
    level->particlesManager->pushParticle(flourish, xPos, yPos, 0, 0, 0.98);
}

void Item::updateScreenPosition(const Camera& camera)
{
    if (!itemSprite) {
        return;
    }
    itemSprite->x = std::trunc(xPos - camera.x());
    itemSprite->y = std::trunc(yPos - camera.y());
    if (Utils::world) {
        Utils::world->setChildIndex(itemSprite.get(), 0);
    }
}

} // namespace quakemor
