/*
 * Ties together the three forms of an enemy behaviour: the number kept in the enemy's record, the
 * text id and the function that builds the object. One constant table holds all three, and every
 * lookup here goes through it. Ids are found by searching the rows, while numbers subscript the
 * table directly, so the row order matters and is checked at compile time.
 */
#include "entities/enemies/behaviours/EnemyStates.h"

#include <array>

#include "entities/enemies/Enemy.h"
#include "entities/enemies/behaviours/BottomAngleBehaviour.h"
#include "entities/enemies/behaviours/DownUpBehaviour.h"
#include "entities/enemies/behaviours/DownUpNoShootBehaviour.h"
#include "entities/enemies/behaviours/FlyBossBehaviour.h"
#include "entities/enemies/behaviours/FlyNormalBehaviour.h"
#include "entities/enemies/behaviours/FrontNormalBehaviour.h"
#include "entities/enemies/behaviours/FrontSecondaryBehaviour.h"
#include "entities/enemies/behaviours/MissileBehaviour.h"
#include "entities/enemies/behaviours/PrimaryKeepAtDistanceCircle.h"
#include "entities/enemies/behaviours/SecondaryKeepAtDistanceFront.h"
#include "entities/enemies/behaviours/TankMoveBehaviour.h"
#include "entities/enemies/behaviours/TankStandBehaviour.h"
#include "entities/enemies/behaviours/TopAngleBehaviour.h"
#include "entities/enemies/behaviours/TopDownAngleBehaviour.h"
#include "entities/enemies/behaviours/UpDownBehaviour.h"
#include "entities/enemies/behaviours/UpDownNoShootBehaviour.h"

namespace quakemor {

namespace {
using Maker = std::unique_ptr<EnemyBehaviour> (*)(Level&, Enemy&);

// Gives every constructor the same plain function signature, so its address fits in a Row. The
// result is held as the base type, whose virtual destructor lets the owner delete it properly.
template <typename Behaviour> std::unique_ptr<EnemyBehaviour> make(Level& level, Enemy& enemy)
{
    return std::make_unique<Behaviour>(level, enemy);
}

struct Row {
    int index;
    const char* id; ///< null: no marker can name it
    Maker maker;
};

// A new behaviour needs its constant, a larger AMOUNT and a row at that place. With a row too few,
// the last element is zero-filled, and its index 0 fails the order check below.
constexpr std::array<Row, EnemyStates::AMOUNT> Table{{
    {EnemyStates::FRONT_NORMAL, "frontNormal", &make<FrontNormalBehaviour>},
    {EnemyStates::DOWN_UP, "downUp", &make<DownUpBehaviour>},
    {EnemyStates::DOWN_UP_NO_SHOOT, "downUpNoShoot", &make<DownUpNoShootBehaviour>},
    {EnemyStates::UP_DOWN, "upDown", &make<UpDownBehaviour>},
    {EnemyStates::UP_DOWN_NO_SHOOT, "upDownNoShoot", &make<UpDownNoShootBehaviour>},
    {EnemyStates::SEC_KEEP_DISTANCE_FRONT, "secondaryKeepAtDistanceFront", &make<SecondaryKeepAtDistanceFront>},
    {EnemyStates::PRI_KEEP_DISTANCE_CIRCLE, "primaryKeepAtDistanceCircle", &make<PrimaryKeepAtDistanceCircle>},
    {EnemyStates::TANK_STAND, "tankStand", &make<TankStandBehaviour>},
    {EnemyStates::TANK_MOVE, "tankMove", &make<TankMoveBehaviour>},
    {EnemyStates::FRONT_SECONDARY, "frontSecondary", &make<FrontSecondaryBehaviour>},
    {EnemyStates::TOP_DOWN_ANGLE, "topDownAngle", &make<TopDownAngleBehaviour>},
    {EnemyStates::FLY_NORMAL, "flyNormal", &make<FlyNormalBehaviour>},
    {EnemyStates::TOP_ANGLE, "topAngle", &make<TopAngleBehaviour>},
    {EnemyStates::BOTTOM_ANGLE, "bottomAngle", &make<BottomAngleBehaviour>},
    {EnemyStates::FLY_BOSS, nullptr, &make<FlyBossBehaviour>},
    {EnemyStates::MISSILE, "missile", &make<MissileBehaviour>},
}};

// Records store the index, so a row's place is its index.
constexpr bool rowsInIndexOrder()
{
    for (std::size_t i = 0; i < Table.size(); ++i) {
        if (Table[i].index != static_cast<int>(i)) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInIndexOrder());

// A linear search. Rows with a null id are skipped before the comparison, since building a
// string_view from a null pointer is undefined. The pointer returned refers to the constant table
// and stays valid.
const Row* rowOf(std::string_view id)
{
    for (const Row& row : Table) {
        if (row.id != nullptr && id == row.id) {
            return &row;
        }
    }
    return nullptr;
}
} // namespace

int EnemyStates::GetStateIndex(std::string_view id)
{
    const Row* row = rowOf(id);
    return row != nullptr ? row->index : FRONT_NORMAL;
}

bool EnemyStates::IsKnownId(std::string_view id) { return rowOf(id) != nullptr; }

std::string_view EnemyStates::GetStateId(int index)
{
    // Must come before the row is read, because this row's id is null. The name does not convert
    // back: GetStateIndex("flyBoss") gives 0.
    if (index == FLY_BOSS) {
        return "flyBoss";
    }
    const Row& row = index >= 0 && index < AMOUNT ? Table[static_cast<std::size_t>(index)] : Table[FRONT_NORMAL];
    return row.id;
}

std::unique_ptr<EnemyBehaviour> EnemyStates::GetBehaviour(Level& level, Enemy& enemy)
{
    if (!enemy.eData) {
        return nullptr;
    }
    const int index = enemy.eData->currentState;
    // The range is tested before the cast, which would turn -1 into a huge subscript; -1 and 16
    // both select row 0.
    const Row& row = index >= 0 && index < AMOUNT ? Table[static_cast<std::size_t>(index)] : Table[FRONT_NORMAL];
    return row.maker(level, enemy);
}

} // namespace quakemor
