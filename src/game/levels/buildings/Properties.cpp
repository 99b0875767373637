/*
 * Decides which fixture records count as bricks, carries a record over when a brick is rebuilt,
 * and stores it as a raw pointer in the fixture's user data.
 */
#include "levels/buildings/Properties.h"

#include <box2d/b2_fixture.h>

#include "levels/buildings/Brick.h"

namespace quakemor {

bool Properties::isBrick() const
{
    return (isStone || isWood || isIce || isGlass || isExplosive || isDiamond || isMetal) && !isDebris;
}

// A brick without a record leaves this one unchanged.
void Properties::copyFromOtherBrick(const Brick& brick)
{
    if (brick.prop) {
        copyFromRecord(*brick.prop);
    }
}

// Both records point at the same decoration afterwards. The decoration's own link still names the
// old brick until the rebuilder changes it, as Tile::createFromChunk does.
void Properties::copyFromRecord(const Properties& other)
{
    energy = other.energy;
    isStone = other.isStone;
    isMetal = other.isMetal;
    isWood = other.isWood;
    isIce = other.isIce;
    isGlass = other.isGlass;
    isDiamond = other.isDiamond;
    isExplosive = other.isExplosive;
    isDebris = other.isDebris;
    isGround = other.isGround;
    isBullet = other.isBullet;
    isBurning = other.isBurning;
    isItem = other.isItem;
    isCollision = other.isCollision;
    alphaValue = other.alphaValue;
    isEnemy = other.isEnemy;
    isHurt = other.isHurt;
    isFist = other.isFist;
    paintItPink = other.paintItPink;
    paintItYellow = other.paintItYellow;
    burningTimer = other.burningTimer;
    decoration = other.decoration;
}

Properties* Properties::Of(b2Fixture& fixture)
{
    return reinterpret_cast<Properties*>(fixture.GetUserData().pointer);
}

// Ownership stays with the caller, who must keep the record alive as long as the fixture.
void Properties::Attach(b2Fixture& fixture, Properties* record)
{
    fixture.GetUserData().pointer = reinterpret_cast<std::uintptr_t>(record);
}

} // namespace quakemor
