/*
 * Walks a layout's elements once and sorts the markers among them: boxes, enemies, props, items,
 * weapons and decorations become records in the lists, while camera, start, end and ground markers
 * set plain numbers. A marker's name can carry data of its own, a group number behind a fixed
 * prefix or an enemy's shift and state between underscores. The bounds in pixels and in 16 px
 * cells are worked out after the walk, so the markers may stand in any order. Both constructors
 * end in the same pass and differ in where the level data comes from.
 */
#include "levels/ScriptManager.h"

#include <cmath>
#include <numbers>
#include <string>

#include "entities/enemies/behaviours/EnemyStates.h"
#include "levels/Level.h"
#include "levels/LayoutSymbols.h"
#include "levels/LevelData.h"
#include "platform/core/Numbers.h"
#include "platform/core/Printable.h"
#include "platform/core/Trace.h"

namespace quakemor {

namespace {

using platform::parseNumber;
using platform::roundHalfUp;
using platform::truncateToInt;

// The prefix is cut off by length and its text is not compared.
constexpr std::size_t BUILDING_PREFIX = 9; // "building_"
constexpr std::size_t BLOCK_PREFIX = 6;    // "block_"

// "building_12" leaves "12" and gives 12. Text that parses to NaN gives group 0, which is in
// range, so such a box joins group 0 instead of being dropped.
int groupNumber(std::string_view name, std::size_t prefix)
{
    const std::string_view rest = name.size() > prefix ? name.substr(prefix) : std::string_view{};
    const double value = parseNumber(rest);
    return std::isnan(value) ? 0 : truncateToInt(value);
}

// Both ends are included: 0 and 999 pass, -1 and 1000 are traced and refused.
bool groupInRange(int group, const LayoutElement& element)
{
    if (group >= 0 && group <= ScriptManager::MAX_GROUP) {
        return true;
    }
    platform::Trace(platform::Printable("WARNING! " + element.symbol + " '" + element.name + "' has a group outside 0.." +
                                        std::to_string(ScriptManager::MAX_GROUP) + "; dropped"));
    return false;
}

// The parts are views into the caller's text and must not outlive it. There is at least one part,
// and neighbouring underscores give an empty one: "a__b" splits into "a", "" and "b".
std::vector<std::string_view> splitAtUnderscores(std::string_view name)
{
    std::vector<std::string_view> parts;
    std::size_t begin = 0;
    while (true) {
        const std::size_t at = name.find('_', begin);
        parts.push_back(name.substr(begin, at == std::string_view::npos ? std::string_view::npos : at - begin));
        if (at == std::string_view::npos) {
            return parts;
        }
        begin = at + 1;
    }
}

} // namespace

// The owner's levelData must exist before this runs, as it is dereferenced here.
ScriptManager::ScriptManager(LevelLayout& layout, Level& owner) : level(&owner) { read(layout, *owner.levelData); }

ScriptManager::ScriptManager(LevelLayout& layout, LevelData& levelData, Level* owner) : level(owner)
{
    read(layout, levelData);
}

void ScriptManager::read(LevelLayout& layout, LevelData& data)
{
    for (LayoutElement& element : layout.elements) {
        const MarkerSymbol* marker = LayoutSymbols::FindMarker(element.symbol);
        // Skipped elements stay visible, which matters later: the Block constructor takes visible
        // bricks only.
        if (marker == nullptr || marker->kind == MarkerKind::Area) {
            continue;
        }
        const double x = element.x;
        const double y = element.y;
        switch (marker->kind) {
        case MarkerKind::Camera:
            initialXPos = static_cast<int>(roundHalfUp(x + 8.0));
            initialYPos = static_cast<int>(roundHalfUp(y + 8.0));
            break;
        case MarkerKind::LevelStart:
            data.START_X = x;
            data.START_Y = y;
            break;
        case MarkerKind::LevelEnd:
            // END_X keeps its fraction while END_Y is cut to a whole number.
            data.END_X = x + 16.0;
            data.END_Y = truncateToInt(y + 16.0);
            break;
        case MarkerKind::Ground:
            data.LEVEL_GROUND_Y = truncateToInt(roundHalfUp(y));
            break;
        case MarkerKind::CollisionBox:
            // Collision boxes pass half sizes and an angle in radians: a width of 32 turned by 90
            // degrees becomes 16 and pi / 2. Building and block boxes pass their full sizes.
            levelCollisions.push_back(std::make_unique<GenericScript>(
                getCollisionBoxType(element.name), x, y, element.width / 2.0, element.height / 2.0,
                element.rotation * std::numbers::pi / 180.0));
            break;
        case MarkerKind::BuildingBox:
            if (const int group = getBuildingIndex(element.name); groupInRange(group, element)) {
                levelBuildings.push_back(std::make_unique<GenericScript>(group, x, y, element.width, element.height));
            }
            break;
        case MarkerKind::BlockBox:
            if (const int group = getBlockIndex(element.name); groupInRange(group, element)) {
                levelBlocks.push_back(std::make_unique<GenericScript>(group, x, y, element.width, element.height));
            }
            break;
        case MarkerKind::Enemy:
            levelEnemies.push_back(
                std::make_unique<GenericScript>(marker->type, x, y, 0.0, 0.0, 0.0, getEnemyData(element.name)));
            break;
        case MarkerKind::Prop:
            // Props share the list of the collision boxes, and the record's type tells them apart.
            levelCollisions.push_back(std::make_unique<GenericScript>(marker->type, x, y));
            break;
        case MarkerKind::Item:
            levelItems.push_back(std::make_unique<GenericScript>(marker->type, x, y));
            break;
        case MarkerKind::Weapon:
            levelWeapons.push_back(std::make_unique<GenericScript>(marker->type, x, y));
            break;
        case MarkerKind::Decoration:
            levelDecorations.push_back(std::make_unique<GenericScript>(marker->type, x, y));
            break;
        case MarkerKind::Area:
            break;
        }
        // A box dropped for its group number is hidden as well.
        element.visible = false;
    }

    // The pixel sizes are truncated before the cells are rounded: a span of 3000.7 becomes 3000,
    // then 187.5 cells, then 188.
    data.LEVEL_WIDTH = truncateToInt(data.END_X - data.START_X);
    data.LEVEL_HEIGHT = truncateToInt(static_cast<double>(data.END_Y) - data.START_Y);
    data.T_WIDTH = truncateToInt(roundHalfUp(data.LEVEL_WIDTH / 16.0));
    data.T_HEIGHT = truncateToInt(roundHalfUp(data.LEVEL_HEIGHT / 16.0));
    data.T_GROUND_Y = truncateToInt(roundHalfUp(data.LEVEL_GROUND_Y / 16.0));
}

int ScriptManager::getCollisionBoxType(std::string_view name) { return name == "ground" ? GROUND_BOX_TYPE : COLLISION_BOX_TYPE; }

int ScriptManager::getBuildingIndex(std::string_view name) { return groupNumber(name, BUILDING_PREFIX); }

int ScriptManager::getBlockIndex(std::string_view name) { return groupNumber(name, BLOCK_PREFIX); }

// The first part is ignored: "a_24_b" gives shift 24 and the state index of "b", and a plain "a"
// gives 0 for both. Parts after the third are not read.
std::unique_ptr<EnemyData> ScriptManager::getEnemyData(std::string_view name)
{
    const std::vector<std::string_view> parts = splitAtUnderscores(name);
    auto data = std::make_unique<EnemyData>();
    // A shift that is missing or not a number would put the enemy at world x 0: it is 0 instead.
    const double shift = parts.size() > 1 ? parseNumber(parts[1]) : 0.0;
    data->xShift = std::isfinite(shift) ? shift : 0.0;
    data->currentState = parts.size() > 2 ? EnemyStates::GetStateIndex(parts[2]) : 0;
    return data;
}

// The records are freed here, so pointers taken from the lists end with this call.
void ScriptManager::destroyScriptManager()
{
    for (Records* list : {&levelCollisions, &levelBuildings, &levelBlocks, &levelEnemies, &levelItems,
                          &levelDecorations, &levelWeapons}) {
        list->clear();
    }
    level = nullptr;
}

} // namespace quakemor
