/*
 * Holds a group of bricks as fixtures of one dynamic body and breaks it up as they are hit. Damage
 * takes two steps: checkDamages() marks the hit bricks and raises floodFillFlag, and the next
 * update() splits what is left into groups and passes each on as a chunk. A marked brick must stay
 * allocated until that split, because removedBricksReferences holds plain pointers to it. After
 * the split, update() frees the marked bricks, measures the rest and sets the flags that say the
 * block is empty or out of range.
 */
#include "levels/buildings/Block.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "Utils.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "levels/buildings/Brick.h"
#include "levels/buildings/BricksCreator.h"
#include "levels/buildings/Chunk.h"
#include "levels/buildings/ChunkDuplicator.h"
#include "levels/buildings/ChunksCreator.h"
#include "levels/buildings/floodfills/FloodFillBlock.h"
#include "levels/decorations/LevelDecoration.h"
#include "levels/destructions/ExplosionsManager.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"
#include "platform/physics/FixtureBox.h"
#include "platform/physics/PhysicsHelpers.h"
#include "platform/physics/PhysicsUnits.h"

namespace quakemor {

namespace {
// Bricks of loose blocks collide with everything, the monster's arm included.
constexpr std::uint16_t FIST_CATEGORY = 0xFFFF;
} // namespace

// The body's origin is the plain mean of the box centres, whatever their sizes: centres at x 100
// and 140 put it at 120. With no boxes the body stays null, and the first update() reports the
// block as empty.
Block::Block(Level& owner, const std::vector<platform::Rect>& boxes) : level(&owner)
{
    if (boxes.empty()) {
        return;
    }
    platform::Point origin;
    for (const platform::Rect& box : boxes) {
        origin.x += box.x + box.width / 2.0;
        origin.y += box.y + box.height / 2.0;
    }
    origin.x /= static_cast<double>(boxes.size());
    origin.y /= static_cast<double>(boxes.size());
    body = createBody(platform::toMetres(origin.x), platform::toMetres(origin.y), 0.0f);
    if (body == nullptr) {
        return;
    }
    for (const platform::Rect& box : boxes) {
        // A brick belongs to a box when its position point lies inside, not when it merely
        // overlaps. Hiding the element claims it, so a second box over the same spot cannot add
        // the brick twice.
        for (LayoutElement& element : level->levelStage.elements) {
            if (!element.visible || !level->bricksCreator->isBrickElement(element) ||
                !box.contains({element.x, element.y})) {
                continue;
            }
            const platform::Point at{platform::roundHalfUp(element.x), platform::roundHalfUp(element.y)};
            const BrickFixtureDef definition = level->bricksCreator->getFixtureDef(element, at, origin);
            b2Fixture* fixture = definition.createMassless(*body);
            bricks.push_back(std::make_unique<Brick>(*level, element, fixture,
                                                     level->bricksCreator->getNewPropertiesFromSprite(element)));
            element.visible = false;
        }
    }
    // The fixtures went in without mass, so mass and centre are summed once here, after the last
    // one.
    body->ResetMassData();
}

Block::~Block() = default;

// Takes metres, so pixel positions are converted before the call.
b2Body* Block::createBody(float x, float y, float angle)
{
    return platform::createBody(Utils::m_world, {.type = b2_dynamicBody, .position = {x, y}, .angle = angle});
}

// The new body takes over the old parent's position and angle. The records are moved out of the
// chunk, so a chunk can be built into a block once.
void Block::createFromChunk(Chunk& chunk)
{
    if (chunk.bricksData.empty()) {
        return;
    }
    body = createBody(chunk.oldParentBodyPosition.x, chunk.oldParentBodyPosition.y,
                      static_cast<float>(chunk.oldParentBodyAngle));
    for (BrickCopyData& data : chunk.bricksData) {
        b2Fixture* fixture = data.fixtureDef.createMassless(*body);
        bricks.push_back(std::make_unique<Brick>(*level, *data.sprite, fixture, std::move(data.prop)));
    }
    body->ResetMassData();
    // The moved record keeps its decoration, which must name the new Brick before its joint is
    // redefined.
    for (const auto& brick : bricks) {
        if (brick->prop->decoration != nullptr) {
            brick->prop->decoration->brick = brick.get();
            brick->prop->decoration->redefineJoint();
        }
    }
}

void Block::markFists()
{
    for (const auto& brick : bricks) {
        if (!brick || brick->fixture == nullptr) {
            continue;
        }
        // Refiltering makes the engine look for new pairs: only when the category changes.
        b2Filter filter = brick->fixture->GetFilterData();
        if (filter.categoryBits != FIST_CATEGORY) {
            filter.categoryBits = FIST_CATEGORY;
            brick->fixture->SetFilterData(filter);
        }
        brick->prop->isFist = true;
    }
}

void Block::update()
{
    if (body == nullptr) {
        noMoreBricksFlag = true;
        return;
    }
    markFists();

    // One push per block, on its first update with a body. Sine and cosine give a vector of length
    // 5 at any angle, for example (5, 0) at a quarter turn. It acts at the body's origin, so it
    // can also set the block spinning when the centre of mass lies elsewhere.
    if (impulseAsap) {
        impulseAsap = false;
        const double a = platform::Random::Next() * 2.0 * std::numbers::pi;
        body->ApplyLinearImpulse(b2Vec2(static_cast<float>(START_PUSH * std::sin(a)),
                                        static_cast<float>(START_PUSH * std::cos(a))),
                                 body->GetPosition(), true);
    }

    // The count starts at 0 and is raised before the test, so the blasts fall on updates 15 and 20
    // of this object.
    ++explosion_counter;
    if (explosion_counter == FIRST_SELF_EXPLOSION || explosion_counter == SECOND_SELF_EXPLOSION) {
        const platform::Point origin = platform::toPixels(body->GetPosition());
        level->explosionsManager->createBigTntExplosion(origin.x, origin.y);
    }

    if (floodFillFlag) {
        split();
    }

    // Assumed empty until getRectangleArea() meets a live brick and clears the flag, so this line
    // has to come before that call.
    noMoreBricksFlag = true;
    const platform::Rect area = getRectangleArea();
    const platform::Rect keep{level->camera->x() - KEEP_MARGIN, level->camera->y() - KEEP_MARGIN, KEEP_WIDTH,
                              KEEP_HEIGHT};
    // Touching edges do not count as overlap. With the camera at x 1000 the kept span runs from
    // 952 to 1368, which is 48 beyond either side of the view. A block with no measurable brick
    // fails the test too and is given up.
    const bool overlaps = !area.empty() && area.x < keep.right() && keep.x < area.right() &&
                          area.y < keep.bottom() && keep.y < area.bottom();
    if (!overlaps) {
        destroyAsap = true;
    }
}

// Every group found becomes a chunk, even when there is just one, so the bricks that hold together
// leave this block as well and are rebuilt elsewhere.
void Block::split()
{
    FloodFillBlock analysis(*level, *this, removedBricksReferences);
    const std::vector<std::vector<Brick*>> groups = analysis.doFloodFill();
    const double angle = body->GetAngle();

    // These bricks lose fixture, sprite and record now, but the objects stay in their slots until
    // getRectangleArea() frees them. The groups may therefore still be checked against them below.
    for (Brick* brick : removedBricksReferences) {
        if (brick != nullptr && brick->fixture != nullptr) {
            brick->remove(body, angle);
            brick->destroyBrick();
        }
    }
    removedBricksReferences.clear();
    floodFillFlag = false;

    for (const auto& found : groups) {
        // A brick already taken off (two bricks overlapping in one cell) is never taken twice.
        std::vector<Brick*> group;
        for (Brick* brick : found) {
            if (brick != nullptr && brick->fixture != nullptr && !brick->destroyAfterBlockFloodFill) {
                group.push_back(brick);
            }
        }
        if (group.empty()) {
            continue;
        }
        // The copy comes first, while the bricks still have their fixtures and records; the loop
        // after it destroys both.
        level->chunksCreator->pushNewChunk(ChunkDuplicator::duplicate(*level, group, body, angle, group.size() == 1));
        for (Brick* brick : group) {
            const auto slot = std::find_if(bricks.begin(), bricks.end(),
                                           [brick](const std::unique_ptr<Brick>& held) { return held.get() == brick; });
            if (slot != bricks.end()) {
                brick->remove(body, angle);
                brick->destroyBrick();
                // The slot is emptied rather than erased, which leaves the other slots where they
                // are.
                slot->reset();
            }
        }
    }
}

platform::Rect Block::getRectangleArea()
{
    double minX = std::numeric_limits<double>::max();
    double minY = std::numeric_limits<double>::max();
    double maxX = std::numeric_limits<double>::lowest();
    double maxY = std::numeric_limits<double>::lowest();
    bool any = false;
    for (auto& brick : bricks) {
        if (!brick) {
            continue;
        }
        // Frees bricks marked by checkDamages(). Call this after the split has cleared
        // removedBricksReferences, or that list would point to freed bricks.
        if (brick->destroyAfterBlockFloodFill) {
            brick.reset();
            continue;
        }
        brick->update();
        noMoreBricksFlag = false;
        if (brick->fixture == nullptr) {
            continue;
        }
        const platform::Point centre = brick->centre();
        minX = std::min(minX, centre.x);
        minY = std::min(minY, centre.y);
        maxX = std::max(maxX, centre.x);
        maxY = std::max(maxY, centre.y);
        any = true;
    }
    if (!any) {
        return {};
    }
    // Centres at x 100 and 132 give a width of 32. A single brick would give 0, which counts as no
    // area, so 16 is the least.
    return {minX, minY, std::max(maxX - minX, 16.0), std::max(maxY - minY, 16.0)};
}

void Block::checkBricksDestroyAsapFlags()
{
    for (const auto& brick : bricks) {
        if (brick) brick->checkBricksDestroyAsapFlags();
    }
}

// There is no early return on the first hit, because each brick has to take its own share of the
// blast.
bool Block::checkExplosionIntersection(const Explosion& explosion)
{
    bool reached = false;
    for (const auto& brick : bricks) {
        if (brick && brick->checkExplosionIntersection(explosion)) {
            reached = true;
        }
    }
    return reached;
}

// Collects the bricks hit since the last call. One with energy left flies off as a chunk of its
// own, while one at 0 or below is just queued for removal. The mark set at the end keeps a brick
// from being queued again.
void Block::checkDamages()
{
    if (body == nullptr) {
        return;
    }
    const double angle = body->GetAngle();
    for (const auto& brick : bricks) {
        if (!brick || !brick->hitFlag || brick->destroyAfterBlockFloodFill || brick->fixture == nullptr) {
            continue;
        }
        floodFillFlag = true;
        if (brick->prop->energy > 0.0) {
            level->chunksCreator->pushNewChunk(ChunkDuplicator::duplicate(*level, {brick.get()}, body, angle, true));
        }
        addRemovedBrickReference(brick.get());
        brick->destroyAfterBlockFloodFill = true;
    }
}

void Block::addRemovedBrickReference(Brick* brick) { removedBricksReferences.push_back(brick); }

void Block::updateScreenPosition(const Camera& camera)
{
    for (const auto& brick : bricks) {
        if (brick) brick->updateScreenPosition(camera);
    }
}

// The destructor is defaulted, so the bricks' fixtures and the body go back to the physics world
// through this call.
void Block::destroyBlock()
{
    Brick::DestroyAll(bricks, body);
    level = nullptr;
}

} // namespace quakemor
