#pragma once

#include <memory>
#include <string_view>

namespace quakemor {

class Enemy;
class EnemyBehaviour;
class Level;

// The table of the sixteen behaviours: the index an enemy's record stores, the id a layout
// marker's instance name writes, and the class it makes.
class EnemyStates {
public:
    static constexpr int FRONT_NORMAL = 0;
    static constexpr int DOWN_UP = 1;
    static constexpr int DOWN_UP_NO_SHOOT = 2;
    static constexpr int UP_DOWN = 3;
    static constexpr int UP_DOWN_NO_SHOOT = 4;
    static constexpr int SEC_KEEP_DISTANCE_FRONT = 5;
    static constexpr int PRI_KEEP_DISTANCE_CIRCLE = 6;
    static constexpr int TANK_STAND = 7;
    static constexpr int TANK_MOVE = 8;
    static constexpr int FRONT_SECONDARY = 9;
    static constexpr int TOP_DOWN_ANGLE = 10;
    static constexpr int FLY_NORMAL = 11;
    static constexpr int TOP_ANGLE = 12;
    static constexpr int BOTTOM_ANGLE = 13;
    static constexpr int FLY_BOSS = 14; ///< has no id: only the boss's fly launch names it
    static constexpr int MISSILE = 15;
    static constexpr int AMOUNT = 16;

    /// The index of an id, compared exactly; any other id, the empty one included, gives
    /// FRONT_NORMAL.
    static int GetStateIndex(std::string_view id);
    /// Whether layouts may name this id.
    static bool IsKnownId(std::string_view id);
    /// The id of an index, "flyBoss" for the boss's fly launch; "frontNormal" for an index
    /// outside the table, as GetBehaviour falls back.
    static std::string_view GetStateId(int index);
    /// The behaviour the enemy's record names (FrontNormalBehaviour for an index outside the
    /// table), or null for an enemy without a record.
    static std::unique_ptr<EnemyBehaviour> GetBehaviour(Level& level, Enemy& enemy);
};

} // namespace quakemor
