/*
 * Builds one building out of layout elements, as bricks on a single static body, and takes it
 * apart again as it is damaged. Hits and explosions first mark or weaken bricks; checkDamages then
 * takes the marked ones off, notes the cells they leave and raises floodFillFlag, and update uses
 * those cells to find and release the pieces that have been cut off. The order matters because
 * update also reads the mean hit position that checkDamages stored, when it places an item for the
 * bricks lost. A brick taken off leaves its slot empty rather than erased, so slot numbers keep
 * matching the cached brick places. Bricks that still have energy, and cut-off pieces, are copied
 * into chunks before they leave the body.
 */
#include "levels/buildings/Building.h"

#include <algorithm>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "Utils.h"
#include "entities/Hero.h"
#include "entities/particles/ParticlesManager.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/LayoutSymbols.h"
#include "levels/LevelData.h"
#include "levels/buildings/BlocksManager.h"
#include "levels/buildings/BricksCreator.h"
#include "levels/buildings/Chunk.h"
#include "levels/buildings/ChunkDuplicator.h"
#include "levels/buildings/ChunksCreator.h"
#include "levels/buildings/TilesManager.h"
#include "levels/buildings/floodfills/FloodFillBuilding.h"
#include "levels/destructions/Explosion.h"
#include "levels/items/ItemsManager.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"
#include "platform/physics/FixtureBox.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {
constexpr int CELL = 16;
constexpr double EXPLOSION_SHAKE = 0.25; ///< frames of shake per brick an explosion reaches

bool overlaps(const platform::Rect& a, const platform::Rect& b) { return !a.intersected(b).empty(); }

// "t_<anything>_<energy>": the third field, read as a number, fraction dropped; 0 without one.
double energyFromName(const std::string& name)
{
    // Each pass moves start just beyond the next underscore, so two passes reach the third field:
    // "t_5_3" gives 3, and so does "t_5_3_x" because the field ends at the next underscore. "t_5"
    // has no second underscore and gives 0.
    std::size_t start = 0;
    for (int field = 0; field < 2; ++field) {
        start = name.find('_', start);
        if (start == std::string::npos) {
            return 0.0;
        }
        ++start;
    }
    const std::size_t end = name.find('_', start);
    const std::string_view third = std::string_view(name).substr(start, end == std::string::npos ? end : end - start);
    return platform::truncateToInt(platform::parseNumber(third));
}
} // namespace

Building::Building(Level& owner, const std::vector<platform::Rect>& rectangles) : level(&owner), parts(rectangles)
{
    // A loose piece lying where the building goes is cleared away in this frame's block and
    // tile passes: left inside static bricks it would cost the solver every step.
    const auto clearAway = [this](auto& pieces) {
        // Pieces are only flagged here, not erased, so the managers' lists keep their size while
        // they are walked. One overlapping part is enough to condemn a piece.
        for (const auto& piece : pieces) {
            if (!piece || piece->destroyAsap) {
                continue;
            }
            const platform::Rect area = piece->getRectangleArea();
            if (std::any_of(parts.begin(), parts.end(), [&](const platform::Rect& part) { return overlaps(area, part); })) {
                piece->destroyAsap = true;
            }
        }
    };
    if (level->blocksManager) clearAway(level->blocksManager->blocks);
    if (level->tilesManager) clearAway(level->tilesManager->tiles);

    basementSprite = std::make_shared<platform::DisplayContainer>();
    if (Utils::world) {
        Utils::world->addChild(basementSprite);
    }

    // The body stands at the mean of the parts' centres, whatever their sizes: centres at x 32 and
    // 96 put it at 64. Each fixture is placed relative to this same point, so the two must stay in
    // step.
    platform::Point origin;
    for (const platform::Rect& part : parts) {
        origin.x += part.x + part.width / 2.0;
        origin.y += part.y + part.height / 2.0;
    }
    if (!parts.empty()) {
        origin.x /= static_cast<double>(parts.size());
        origin.y /= static_cast<double>(parts.size());
    }
    body = platform::createBody(Utils::m_world, {.type = b2_staticBody, .position = platform::toMetres(origin)});

    // Each brick goes beneath everything already in the world, the last one lowest.
    std::vector<platform::DisplayObjectPtr> sprites;
    // Hiding an element marks it as used: where two parts overlap, the second one skips what the
    // first has already turned into a brick or a basement.
    for (const platform::Rect& part : parts) {
        for (LayoutElement& element : level->levelStage.elements) {
            if (!element.visible || !part.contains({element.x, element.y})) {
                continue;
            }
            if (level->bricksCreator->isBrickElement(element)) {
                // With no body the element stays visible and no brick is made, since a fixture
                // needs a body to stand on.
                if (body == nullptr) {
                    continue;
                }
                const platform::Point at{platform::roundHalfUp(element.x), platform::roundHalfUp(element.y)};
                const BrickFixtureDef definition = level->bricksCreator->getFixtureDef(element, at, origin);
                b2Fixture* fixture = definition.create(*body);
                auto brick = std::make_unique<Brick>(*level, element, fixture,
                                                     level->bricksCreator->getNewPropertiesFromSprite(element));
                if (brick->sprite) sprites.push_back(brick->sprite);
                bricksBounds_ = bricksBounds_.united(platform::fixtureBox(*fixture));
                // The energy in the name replaces the material's starting energy, so the sprite
                // has to be refreshed afterwards to match it.
                if (element.name.starts_with("t_")) {
                    brick->prop->energy = energyFromName(element.name);
                    brick->refreshSpriteAccordingToProperties();
                }
                // Pushed together with the brick so both lists share one index. The centre and
                // cell are read before the brick is moved away on the next line.
                brickPlaces_.push_back({brick->centre(), LevelData::CellOf(*brick)});
                bricks.push_back(std::move(brick));
                element.visible = false;
            } else if (LayoutSymbols::IsBasement(element.symbol)) {
                // The basement is stored relative to its part's corner, and that corner is kept in
                // xPos and yPos, from which updateScreenPosition places the whole container.
                platform::ClipPtr basement = platform::ArtCatalogue::Create(element.symbol);
                basement->x = element.x - part.x;
                basement->y = element.y - part.y;
                basementSprite->addChild(basement);
                element.visible = false;
                xPos = part.x;
                yPos = part.y;
            }
        }
    }
    // Taken after all bricks exist, so that the first update does not see a loss and drop an item.
    lastBricksAmount = static_cast<int>(bricks.size());
    if (Utils::world) {
        // Index 0 is the bottom of the display list, so the reversed list puts the last brick
        // lowest. The basement goes in at 0 afterwards and ends up beneath the bricks.
        std::reverse(sprites.begin(), sprites.end());
        Utils::world->addChildrenAt(sprites, 0);
        Utils::world->addChildAt(basementSprite, 0);
    }
}

Building::~Building() = default;

void Building::checkBricksDestroyAsapFlags()
{
    for (const auto& brick : bricks) {
        if (brick) brick->checkBricksDestroyAsapFlags();
    }
}

// Lets an explosion act on the bricks within its reach and lengthens the shake for each one it
// affects. Two cheap tests come before the brick's own: the building's bounds, then the cached
// centre.
void Building::checkExplosionIntersection(const Explosion& explosion)
{
    // No brick of a building far from the blast can be reached: its body never moves, so
    // its bricks never leave the bounds they were made in.
    const double nearestX = std::clamp(static_cast<double>(explosion.origin.x), bricksBounds_.x, bricksBounds_.right());
    const double nearestY = std::clamp(static_cast<double>(explosion.origin.y), bricksBounds_.y, bricksBounds_.bottom());
    const double dx = nearestX - explosion.origin.x;
    const double dy = nearestY - explosion.origin.y;
    if (bricksBounds_.empty() || dx * dx + dy * dy >= static_cast<double>(explosion.smallRadius) * explosion.smallRadius) {
        return;
    }
    // A brick whose centre is out of the blast's reach is passed by as the brick itself would.
    const Vec2 origin{static_cast<double>(explosion.origin.x), static_cast<double>(explosion.origin.y)};
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        const auto& brick = bricks[i];
        // A brick in a slot beyond the cached places has no stored centre, so it goes straight to
        // its own test.
        if (!brick || (i < brickPlaces_.size() && !Utils::CircleHitTest(origin, explosion.smallRadius,
                                                                       {brickPlaces_[i].centre.x, brickPlaces_[i].centre.y}))) {
            continue;
        }
        if (brick->checkExplosionIntersection(explosion)) {
            // Four bricks reached add one frame of shake.
            shakeTimer += EXPLOSION_SHAKE;
        }
    }
}

// Takes every marked brick off the body. Those with energy left go on as chunks of one brick, the
// others are finished by Brick::remove.
void Building::checkDamages()
{
    // The mean is worked out in a pass of its own because the next loop empties the slots it
    // reads. Without hits it is reset to zero, so no old position lingers.
    b2Vec2 sum(0.0f, 0.0f);
    int hit = 0;
    for (const auto& brick : bricks) {
        if (brick && brick->hitFlag && brick->fixture != nullptr) {
            sum += platform::toMetres(brick->centre());
            ++hit;
        }
    }
    mediumPosition = hit > 0 ? b2Vec2(sum.x / static_cast<float>(hit), sum.y / static_cast<float>(hit)) : b2Vec2(0, 0);
    if (hit == 0) {
        return;
    }
    // A building's body never turns, so its bricks are read and taken off at angle 0 as they stand.
    for (auto& brick : bricks) {
        if (!brick || !brick->hitFlag || brick->fixture == nullptr) {
            continue;
        }
        floodFillFlag = true;
        // The copy is made while the brick still has its fixture and stands on the body; after
        // remove there would be nothing to copy from.
        if (brick->prop->energy > 0.0) {
            level->chunksCreator->pushNewChunk(ChunkDuplicator::duplicate(*level, {brick.get()}, body, 0.0, true));
        }
        const platform::Point centre = brick->centre();
        const double cx = platform::roundHalfUp(centre.x);
        const double cy = platform::roundHalfUp(centre.y);
        removedBricksScaledCoordinates.push_back({cx, cy});
        // A 32 px brick covers four cells and its centre lies on their shared corner. For a centre
        // of (32, 32), the points at 32 and 24 fall in cells 2 and 1 on each axis, which names all
        // four.
        if (brick->SIZE == 32) {
            removedBricksScaledCoordinates.push_back({cx - 8, cy});
            removedBricksScaledCoordinates.push_back({cx - 8, cy - 8});
            removedBricksScaledCoordinates.push_back({cx, cy - 8});
        }
        brick->remove(body);
        brick->destroyBrick();
        brick.reset();
    }
}

// Takes a brick off the body and then releases what it still holds. The caller must empty the slot
// itself.
void Building::takeOff(Brick& brick)
{
    brick.remove(body);
    brick.destroyBrick();
}

// Finds the brick standing at a cell, or -1. It needs byCell sorted by key and then slot, and the
// same columns value that the keys were made with.
int Building::slotAt(const GridCell& cell, const std::vector<std::pair<int, int>>& byCell, int columns) const
{
    // With 100 columns, row 3 and column 7 give key 307. Slots start at 0, so searching for the
    // pair (307, -1) lands on the first entry of that cell.
    const int key = cell.row * columns + cell.column;
    auto at = std::lower_bound(byCell.begin(), byCell.end(), std::make_pair(key, -1));
    for (; at != byCell.end() && at->first == key; ++at) {
        // byCell is not rebuilt between groups, so it can still name slots that an earlier group
        // has emptied; these are passed over.
        if (bricks[static_cast<std::size_t>(at->second)]) {
            return at->second;
        }
    }
    return -1;
}

// Asks the flood fill which groups of cells have come loose, matches them to this building's
// bricks and turns each group into one chunk.
void Building::cutOffPieces()
{
    FloodFillBuilding analysis(*level, removedBricksScaledCoordinates);
    const std::vector<std::vector<GridCell>> groups = analysis.doFloodFill();
    analysis.destroy();
    // The flag and the list are cleared even when nothing came loose, so the next analysis starts
    // from new removals only.
    floodFillFlag = false;
    removedBricksScaledCoordinates.clear();
    if (groups.empty()) {
        return;
    }

    // Which brick stands at which cell: its centre over 16, fraction dropped; the first in slot
    // order wins a cell, as a scan of the list would find it.
    const auto& tiles = level->levelData->tiles;
    const int rows = static_cast<int>(tiles.size());
    const int columns = rows > 0 ? static_cast<int>(tiles.front().size()) : 0;
    std::vector<std::pair<int, int>> byCell;
    for (std::size_t slot = 0; slot < bricks.size(); ++slot) {
        if (!bricks[slot] || bricks[slot]->fixture == nullptr) {
            continue;
        }
        const platform::Point centre = bricks[slot]->centre();
        // Each brick is entered under one cell, that of its centre: x 40 gives 2.5 and so column
        // 2. A 32 px brick is therefore not found through the other three cells it covers.
        const int column = platform::truncateToInt(centre.x / CELL);
        const int row = platform::truncateToInt(centre.y / CELL);
        // Bricks centred outside the grid are left out. A column beyond the last would otherwise
        // produce the key of a cell in another row.
        if (column >= 0 && column < columns && row >= 0 && row < rows) {
            byCell.emplace_back(row * columns + column, static_cast<int>(slot));
        }
    }
    std::sort(byCell.begin(), byCell.end());

    for (const auto& group : groups) {
        std::vector<int> slots;
        for (const GridCell& cell : group) {
            const int slot = slotAt(cell, byCell, columns);
            // The slot list is kept free of repeats, because a brick listed twice would be copied
            // twice and then taken off through an emptied slot.
            if (slot >= 0 && std::find(slots.begin(), slots.end(), slot) == slots.end()) {
                slots.push_back(slot);
            }
        }
        if (slots.empty()) {
            continue; // cells of another building, or of no brick at all
        }
        std::vector<Brick*> piece;
        for (int slot : slots) {
            piece.push_back(bricks[static_cast<std::size_t>(slot)].get());
        }
        // The whole piece is copied before any of its bricks is taken off. The last argument
        // counts the cells of the group, not the bricks found in them.
        level->chunksCreator->pushNewChunk(ChunkDuplicator::duplicate(*level, piece, body, 0.0, group.size() == 1));
        for (int slot : slots) {
            takeOff(*bricks[static_cast<std::size_t>(slot)]);
            bricks[static_cast<std::size_t>(slot)].reset();
        }
    }
}

// Gives every remaining brick a big hit and sets off a burst at their mean centre. The bricks stay
// on the body until the next checkDamages takes off those that were flagged.
void Building::collapse()
{
    double sumX = 0.0;
    double sumY = 0.0;
    int count = 0;
    for (const auto& brick : bricks) {
        if (!brick || brick->fixture == nullptr) {
            continue;
        }
        const platform::Point centre = brick->centre();
        sumX += centre.x;
        sumY += centre.y;
        ++count;
        brick->bigDamage();
    }
    if (count == 0 || !level->particlesManager) {
        return;
    }
    const double mx = sumX / count;
    const double my = sumY / count;
    level->particlesManager->createBigExplosionBurst(mx, my, -64.0, 128.0, 3);
}

void Building::update()
{
    // Pieces are cut off before the count, so their bricks are part of this update's loss.
    if (floodFillFlag) {
        cutOffPieces();
    }

    int count = 0;
    int near = 0;
    double nearSum = 0.0;
    const double heroX = level->hero ? level->hero->xPos : 0.0;
    for (std::size_t i = 0; i < bricks.size(); ++i) {
        const auto& brick = bricks[i];
        if (!brick || brick->fixture == nullptr) {
            continue;
        }
        brick->update();
        ++count;
        // The average covers only bricks near the hero: with the hero at 500 and bricks at 600,
        // 700 and 900, the last is too far and the result is 650.
        const double x = i < brickPlaces_.size() ? brickPlaces_[i].centre.x : brick->getXPos();
        if (std::abs(x - heroX) < NEAR_MONSTER) {
            nearSum += x;
            ++near;
        }
    }
    averageBricksXPos = near > 0 ? nearSum / near : NO_NEAR_BRICK;

    const int threshold = Utils::CurrentLevel >= LATE_LEVEL ? COLLAPSE_AT_LATE : COLLAPSE_AT;
    // An empty building is excluded, as it has nothing left to bring down. The hits given here do
    // not change count, so they show up as a loss in a later update.
    if (count <= threshold && count > 0) {
        collapse();
    }

    // Losing 6 bricks gives item index 3 and adds 3 frames of shake; losing 3 gives index 0, hence
    // no item, but still adds 1.5.
    if (count < lastBricksAmount) {
        const int lost = lastBricksAmount - count;
        const int index = LossIndex(lost);
        if (index != 0 && level->itemsManager) {
            level->itemsManager->createItemAt(index, platform::toPixels(mediumPosition.x),
                                              platform::toPixels(mediumPosition.y));
        }
        shakeTimer += lost / 2.0;
    }
    lastBricksAmount = count;
}

int Building::LossIndex(int lost)
{
    // The smallest loss of each index from 1 to 13.
    static constexpr std::array<int, 13> FROM{4, 5, 6, 8, 10, 12, 15, 19, 26, 37, 52, 72, 100};
    int index = 0;
    // Counts how many thresholds the loss has reached. A loss of 7 passes 4, 5 and 6 but not 8 and
    // gives 3; from 100 upwards the result stays at 13.
    while (index < static_cast<int>(FROM.size()) && lost >= FROM[static_cast<std::size_t>(index)]) {
        ++index;
    }
    return index;
}

void Building::updateScreenPosition(const Camera& camera)
{
    double shift = 0.0;
    // Each call uses up one frame of shake and moves one step along the offsets, wrapping after
    // the eighth. The index is not reset between shakes, so a new one carries on where the last
    // stopped.
    if (shakeTimer > 0.0) {
        shakeTimer -= 1.0;
        shakeIndex = (shakeIndex + 1) % static_cast<int>(shiftValues.size());
        shift = shiftValues[static_cast<std::size_t>(shakeIndex)];
    }
    // The shift is compared too, so the first call after a shake places the bricks once more, back
    // at offset 0.
    if (!placed_ || camera.x() != placedCameraX_ || camera.y() != placedCameraY_ || shift != placedShift_) {
        for (const auto& brick : bricks) {
            if (brick) brick->updateScreenPosition(camera, shift);
        }
        placed_ = true;
        placedCameraX_ = camera.x();
        placedCameraY_ = camera.y();
        placedShift_ = shift;
    }
    if (basementSprite) {
        basementSprite->x = xPos - camera.x() + shift;
        basementSprite->y = yPos - camera.y();
    }
}

// Releases the bricks, the body and the basement. It clears level, which update and checkDamages
// use without a test, so the building must not be run afterwards.
void Building::destroyBuilding()
{
    Brick::DestroyAll(bricks, body);
    if (basementSprite) {
        basementSprite->removeFromParent();
        basementSprite.reset();
    }
    level = nullptr;
}

} // namespace quakemor
