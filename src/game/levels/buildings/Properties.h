#pragma once

#include <cstdint>

class b2Fixture;

namespace quakemor {

class Brick;
class LevelDecoration;

// The user data of every fixture that takes part in the contact rules: what the fixture is
// and, for a brick, its energy and the decoration welded to it. Fixtures without a record
// take no part in the rules. Whoever creates a fixture creates its record; the record lives
// exactly as long as the fixture and is never shared.
class Properties {
public:
    double energy = 1.0; ///< a brick's hit points; only bricks use it
    bool isStone = false;
    bool isMetal = false; ///< damage never lowers its energy
    bool isWood = false;
    bool isIce = false; ///< never set
    bool isGlass = false;
    bool isDiamond = false; ///< a big hit never lowers its energy
    bool isExplosive = false;
    bool isDebris = false; ///< never set
    bool isGround = false; ///< the collision boxes named "ground"; nothing tests it
    bool isBullet = false;
    bool isBurning = false;
    bool isItem = false;
    bool isCollision = false;
    double alphaValue = 0.0;
    bool isEnemy = false;
    bool isHurt = false; ///< touching it costs the monster energy
    bool isBoss = false;
    bool isFist = false; ///< the monster's elbow and fist, and every brick of a loose block
    bool isPunch = false;
    bool isTestPunch = false;
    bool isWeapon = false;
    bool isBelly = false;
    bool isHead = false;
    bool paintItPink = false;
    bool paintItYellow = false;
    int burningTimer = 0;
    LevelDecoration* decoration = nullptr; ///< welded to this brick, or null; not owned

    /// The brick whose record this is, or null; set by the brick, never copied. It finds the
    /// brick of a fixture at once.
    Brick* owner = nullptr;

    /// Any material flag, and not debris: what the contact rules call a brick.
    bool isBrick() const;

    /// Takes over the given brick's record (energy, materials, marks and the same decoration),
    /// keeping this record's own roles of the monster, the boss, the missile and the punch machine.
    void copyFromOtherBrick(const Brick& brick);
    void copyFromRecord(const Properties& other);

    /// The record a fixture carries as user data, or null. Box2D 2.4 hands out a fixture's
    /// user data only from a fixture that may be changed, so this takes one too.
    static Properties* Of(b2Fixture& fixture);
    static void Attach(b2Fixture& fixture, Properties* record);
};

} // namespace quakemor
