#include "entities/enemies/behaviours/EnemyStates.h"

#include <array>
#include <utility>

#include "entities/enemies/behaviours/EnemyBehaviour.h"

namespace quakemor {

namespace {
constexpr std::array<std::pair<std::string_view, int>, 15> Ids{{
    {"frontNormal", 0},
    {"downUp", 1},
    {"downUpNoShoot", 2},
    {"upDown", 3},
    {"upDownNoShoot", 4},
    {"secondaryKeepAtDistanceFront", 5},
    {"primaryKeepAtDistanceCircle", 6},
    {"tankStand", 7},
    {"tankMove", 8},
    {"frontSecondary", 9},
    {"topDownAngle", 10},
    {"flyNormal", 11},
    {"topAngle", 12},
    {"bottomAngle", 13},
    {"missile", 15},
}};
} // namespace

int EnemyStates::GetStateIndex(std::string_view id)
{
    for (const auto& [name, index] : Ids) {
        if (name == id) {
            return index;
        }
    }
    return 0;
}

bool EnemyStates::IsKnownId(std::string_view id)
{
    for (const auto& entry : Ids) {
        if (entry.first == id) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<EnemyBehaviour> EnemyStates::GetBehaviour(Level&, Enemy&) { return nullptr; }

} // namespace quakemor
