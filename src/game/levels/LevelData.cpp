/*
 * Turns the layout's collision records into static Box2D bodies and keeps a grid of 16 px cells
 * that tells empty, ground and brick apart. init creates the bodies, sizes the grid and fills it;
 * updateTiles repaints it from the current buildings, and tileAt reads it. The bodies live in the
 * world behind Utils::m_world, so that world must exist from init until destroyLevelData.
 */
#include "levels/LevelData.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "Utils.h"
#include "levels/Level.h"
#include "levels/LayoutSymbols.h"
#include "levels/buildings/Building.h"
#include "levels/buildings/BuildingsManager.h"
#include "platform/core/Numbers.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {
// A single filter bit, so other fixtures can accept or reject the solid boxes as a group through
// their masks.
constexpr std::uint16_t COLLISION_BOX_CATEGORY = 4;
}

LevelData::LevelData(Level* owner) : level(owner) {}

LevelData::~LevelData() = default;

// A width of 3000 gives 2048 columns and a negative one gives 0, so a bad bound can neither
// exhaust memory nor wrap around in the cast to size_t.
int LevelData::columns() const { return std::clamp(T_WIDTH, 0, MAX_COLUMNS); }

int LevelData::rows() const { return std::clamp(T_HEIGHT, 0, MAX_ROWS); }

// The T_ bounds must be set beforehand, as they size the grid. Null records and other record types
// are passed over.
void LevelData::init(const ScriptManager::Records& levelCollisions)
{
    boundaries.clear();
    groundFixtures.clear();
    for (const auto& record : levelCollisions) {
        if (record && (record->type == ScriptManager::COLLISION_BOX_TYPE || record->type == ScriptManager::GROUND_BOX_TYPE)) {
            boundaries.push_back(
                createSolidArea(record->type, record->x, record->y, record->width, record->height, record->rotation));
        }
    }
    tiles.assign(static_cast<std::size_t>(rows()), std::vector<int>(static_cast<std::size_t>(columns()), EMPTY_CELL));
    if (level != nullptr) {
        for (LayoutElement& element : level->levelStage.elements) {
            const MarkerSymbol* marker = LayoutSymbols::FindMarker(element.symbol);
            if (marker != nullptr && marker->kind == MarkerKind::Area) {
                element.visible = false;
            }
        }
    }
    updateTiles();
}

// The static empty list stands in when there is no level or no buildings manager. It has to be a
// named object because a list of unique_ptr can't be copied, only referred to.
void LevelData::updateTiles()
{
    static const std::vector<std::unique_ptr<Building>> none;
    fillTiles(level != nullptr && level->buildingsManager ? level->buildingsManager->buildings : none);
}

// Repaints from scratch, so bricks destroyed since the last call vanish from the grid. Ground goes
// first and bricks overwrite it: a basement brick in a ground row reads as BRICK_CELL.
void LevelData::fillTiles(const std::vector<std::unique_ptr<Building>>& buildings)
{
    for (int row = 0; row < static_cast<int>(tiles.size()); ++row) {
        std::fill(tiles[row].begin(), tiles[row].end(), row >= T_GROUND_Y ? GROUND_CELL : EMPTY_CELL);
    }
    for (const auto& building : buildings) {
        if (!building) {
            continue;
        }
        const auto& known = building->brickPlaces();
        for (std::size_t i = 0; i < building->bricks.size(); ++i) {
            const Brick* brick = building->bricks[i].get();
            // A brick without a fixture no longer takes part in the physics and leaves its cell as
            // it was.
            if (brick == nullptr || brick->fixture == nullptr) {
                continue;
            }
            // The recorded places match the bricks by index but may be fewer; a brick beyond them
            // has its cell worked out from its centre.
            const GridCell cell = i < known.size() ? known[i].cell : CellOf(*brick);
            setTile(cell.row, cell.column, BRICK_CELL);
            // The centre of a 32 px brick sits where four cells meet. A centre at x 160, y 320
            // gives column 10, row 20, and the brick also fills column 9 and row 19.
            if (brick->SIZE == 32) {
                setTile(cell.row, cell.column - 1, BRICK_CELL);
                setTile(cell.row - 1, cell.column - 1, BRICK_CELL);
                setTile(cell.row - 1, cell.column, BRICK_CELL);
            }
        }
    }
}

GridCell LevelData::CellOf(const Brick& brick)
{
    // The centre goes to a whole pixel first, so a corner-centred 32 px brick that lands a
    // hair below a cell line still marks the right cells.
    const platform::Point centre = brick.centre();
    // A centre at 159.7 rounds to 160 and gives cell 10; dividing it unrounded would give 9.98 and
    // cut down to 9.
    return {platform::truncateToInt(platform::roundHalfUp(centre.x) / 16.0),
            platform::truncateToInt(platform::roundHalfUp(centre.y) / 16.0)};
}

void LevelData::setTile(int row, int column, int value)
{
    // A brick outside the grid has no cell; it is skipped rather than written out of bounds.
    if (row < 0 || row >= static_cast<int>(tiles.size()) || column < 0 ||
        column >= static_cast<int>(tiles[row].size())) {
        return;
    }
    tiles[row][column] = value;
}

// Callers may ask about neighbours past the edge without a check. Cells below the last row read as
// empty too, not as ground.
int LevelData::tileAt(int row, int column) const
{
    if (row < 0 || row >= static_cast<int>(tiles.size()) || column < 0 ||
        column >= static_cast<int>(tiles[row].size())) {
        return EMPTY_CELL;
    }
    return tiles[row][column];
}

// The angle goes into the shape, so the body itself stays unrotated.
b2Body* LevelData::createSolidArea(int type, double x, double y, double halfWidth, double halfHeight, double angle)
{
    b2Body* body = platform::createBody(Utils::m_world,
                                        {.type = b2_staticBody, .position = platform::toMetres(platform::Point{x, y})});
    b2Fixture* fixture = platform::createFixture(
        *body, platform::boxShape(halfWidth, halfHeight, {}, angle),
        {.friction = 1.0f, .restitution = 0.2f, .categoryBits = COLLISION_BOX_CATEGORY});

    // Fixture and body each get a record, so ground can be recognised from either one.
    if (type == ScriptManager::GROUND_BOX_TYPE) {
        auto fixtureRecord = std::make_unique<Properties>();
        fixtureRecord->isGround = true;
        Properties::Attach(*fixture, fixtureRecord.get());
        auto bodyRecord = std::make_unique<Properties>();
        bodyRecord->isGround = true;
        body->GetUserData().pointer = reinterpret_cast<std::uintptr_t>(bodyRecord.get());
        // Box2D holds just the raw addresses; ownership stays here. Growing the vector moves the
        // unique_ptrs but not the records, so those addresses remain valid.
        groundRecords_.push_back(std::move(fixtureRecord));
        groundRecords_.push_back(std::move(bodyRecord));
        groundFixtures.push_back(fixture);
    }
    return body;
}

// The bodies go before the records, because ground fixtures and bodies point at them until they
// are destroyed.
void LevelData::destroyLevelData()
{
    for (b2Body*& body : boundaries) {
        platform::destroyBody(Utils::m_world, body);
    }
    boundaries.clear();
    groundFixtures.clear();
    groundRecords_.clear();
    tiles.clear();
    level = nullptr;
}

} // namespace quakemor
