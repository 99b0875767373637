#pragma once

#include <memory>
#include <string_view>

namespace quakemor {

class Enemy;
class EnemyBehaviour;
class Level;

// Stand-in for the behaviour table until the enemies land: the ids that layouts write.
class EnemyStates {
public:
    /// The behaviour index of an id; any unknown id gives 0 ("frontNormal").
    static int GetStateIndex(std::string_view id);
    /// Whether layouts may name this id.
    static bool IsKnownId(std::string_view id);
    /// The index of no id at all: the boss's behaviour.
    static constexpr int NO_ID_INDEX = 14;
    /// The behaviour the enemy's record names, or null for an enemy without a record.
    static std::unique_ptr<EnemyBehaviour> GetBehaviour(Level& level, Enemy& enemy);
};

} // namespace quakemor
