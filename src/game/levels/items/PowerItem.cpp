/*
 * Restarts an infinite item's life count before the base update, which would otherwise make it
 * blink and expire, and passes its power on.
 */
#include "levels/items/PowerItem.h"

#include "entities/Hero.h"

namespace quakemor {

PowerItem::PowerItem(Level& owner, double x, double y, int frame, Power givenPower, bool isInfinite)
    : Item(owner, x, y, frame), infinite(isInfinite), power(givenPower)
{
}

void PowerItem::update()
{
    if (infinite) {
        timeAlive = 0;
    }
    Item::update();
}

void PowerItem::giveEffect(Hero& hero) { hero.setPower(power); }

} // namespace quakemor
