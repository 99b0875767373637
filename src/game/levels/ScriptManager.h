#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "levels/GenericScript.h"
#include "levels/LevelLayout.h"

namespace quakemor {

class Level;
class LevelData;

// The layout reader: walks a layout once, turns every marker into a record of one of seven
// lists, sets the start point and the level's bounds, and hides the markers it read.
// Brick and basement placements are left for the buildings and blocks.
class ScriptManager {
public:
    using Records = std::vector<std::unique_ptr<GenericScript>>;

    static constexpr int COLLISION_BOX_TYPE = 0;
    static constexpr int GROUND_BOX_TYPE = 1;
    static constexpr int PUNCH_MACHINE_TYPE = 5;
    /// Group numbers of building and block boxes; a box outside is dropped, so no consumer
    /// sizes its groups from a stray number.
    static constexpr int MAX_GROUP = 999;

    ScriptManager(LevelLayout& layout, Level& owner);
    /// The same pass writing the bounds into the given level data (also without a level).
    ScriptManager(LevelLayout& layout, LevelData& levelData, Level* owner);

    static int getCollisionBoxType(std::string_view name);
    static int getBuildingIndex(std::string_view name);
    static int getBlockIndex(std::string_view name);
    static std::unique_ptr<EnemyData> getEnemyData(std::string_view name);

    void destroyScriptManager();

    int initialXPos = 0; ///< the start point: where the monster starts, the centre of the first view
    int initialYPos = 0;
    Records levelCollisions;  ///< collision boxes (types 0, 1) and props (5 to 11)
    Records levelBuildings;   ///< building boxes, type = group
    Records levelBlocks;      ///< block boxes, type = group
    Records levelEnemies;     ///< types 0 to 4; a slot is emptied when its enemy is made
    Records levelItems;       ///< types 0 to 2
    Records levelDecorations; ///< types 10 to 26
    Records levelWeapons;     ///< types 0 to 2
    Level* level;

private:
    void read(LevelLayout& layout, LevelData& levelData);
};

} // namespace quakemor
