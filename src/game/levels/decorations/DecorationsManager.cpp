/*
 * Turns layout records into decoration objects, owns them, and forwards the level's passes to them
 * in the order they were made. A record becomes a decoration only after three tests: its point
 * lies in a given box, a brick lies under it, and its type names a kind. The bricks must therefore
 * exist before fetchAndInitDecorations runs. Bricks and the joint listener are given plain
 * addresses of or inside these objects, so teardown lets each decoration unlink itself before its
 * memory goes.
 */
#include "levels/decorations/DecorationsManager.h"

#include <algorithm>

#include "levels/Level.h"
#include "levels/ScriptManager.h"
#include "levels/decorations/ALetterDecoration.h"
#include "levels/decorations/AntennaDecoration.h"
#include "levels/decorations/BombDecoration.h"
#include "levels/decorations/BuildingSiteDecoration.h"
#include "levels/decorations/CLetterDecoration.h"
#include "levels/decorations/Channel7Decoration.h"
#include "levels/decorations/DLetterDecoration.h"
#include "levels/decorations/DecorationKind.h"
#include "levels/decorations/ELetterDecoration.h"
#include "levels/decorations/GruntPistolDecoration.h"
#include "levels/decorations/GumbrosiaDecoration.h"
#include "levels/decorations/PlinkertDecoration.h"
#include "levels/decorations/RLetterDecoration.h"
#include "levels/decorations/Stairs2Decoration.h"
#include "levels/decorations/StairsDecoration.h"
#include "levels/decorations/Tutorial1Part1Decoration.h"
#include "levels/decorations/Tutorial1Part2Decoration.h"
#include "levels/decorations/TurretDecoration.h"

namespace quakemor {

DecorationsManager::~DecorationsManager() { destroyDecorationsManager(); }

// The type is a raw number from the layout, so it is range-checked before the cast to the enum.
// The caller owns the result, which has already linked itself to its brick and built its clip and
// body.
std::unique_ptr<LevelDecoration> DecorationsManager::Create(Level& owner, int type, double x, double y)
{
    if (!DecorationKind::IsKnown(type)) {
        return nullptr;
    }
    switch (static_cast<DecorationType>(type)) {
    case DecorationType::Stairs: return std::make_unique<StairsDecoration>(owner, x, y);
    case DecorationType::ALetter: return std::make_unique<ALetterDecoration>(owner, x, y);
    case DecorationType::RLetter: return std::make_unique<RLetterDecoration>(owner, x, y);
    case DecorationType::CLetter: return std::make_unique<CLetterDecoration>(owner, x, y);
    case DecorationType::DLetter: return std::make_unique<DLetterDecoration>(owner, x, y);
    case DecorationType::ELetter: return std::make_unique<ELetterDecoration>(owner, x, y);
    case DecorationType::Tutorial1Part1: return std::make_unique<Tutorial1Part1Decoration>(owner, x, y);
    case DecorationType::Tutorial1Part2: return std::make_unique<Tutorial1Part2Decoration>(owner, x, y);
    case DecorationType::GruntPistol: return std::make_unique<GruntPistolDecoration>(owner, x, y);
    case DecorationType::Channel7: return std::make_unique<Channel7Decoration>(owner, x, y);
    case DecorationType::Antenna: return std::make_unique<AntennaDecoration>(owner, x, y);
    case DecorationType::BuildingSite: return std::make_unique<BuildingSiteDecoration>(owner, x, y);
    case DecorationType::Turret: return std::make_unique<TurretDecoration>(owner, x, y);
    case DecorationType::Plinkert: return std::make_unique<PlinkertDecoration>(owner, x, y);
    case DecorationType::Gumbrosia: return std::make_unique<GumbrosiaDecoration>(owner, x, y);
    case DecorationType::Stairs2: return std::make_unique<Stairs2Decoration>(owner, x, y);
    case DecorationType::Bomb: return std::make_unique<BombDecoration>(owner, x, y);
    }
    return nullptr;
}

// Each call appends to the list and keeps no note of the records it has used, so a group's boxes
// should be passed once. A second call with the same boxes would make the same decorations again.
void DecorationsManager::fetchAndInitDecorations(const std::vector<platform::Rect>& rectangles)
{
    if (level == nullptr || !level->scriptManager) {
        return;
    }
    for (const auto& record : level->scriptManager->levelDecorations) {
        if (!record) {
            continue;
        }
        const platform::Point at{record->x, record->y};
        // One box holding the point is enough, and a point in several overlapping boxes still
        // makes one decoration per call. With an empty box list nothing is made.
        if (std::none_of(rectangles.begin(), rectangles.end(),
                         [&at](const platform::Rect& rectangle) { return rectangle.contains(at); })) {
            continue;
        }
        // Welded to nothing it would only fall through the city: a point on no brick is skipped.
        if (LevelDecoration::FindBrick(*level, at) == nullptr) {
            continue;
        }
        // An unknown type yields null and is passed over without being counted. The constructor
        // searches for the brick again from the same point, so it finds the one just tested for.
        if (std::unique_ptr<LevelDecoration> made = Create(*level, record->type, at.x, at.y)) {
            // Growth of the vector moves the owning pointers, not the decorations, so addresses
            // held by bricks stay good.
            levelDecorations.push_back(std::move(made));
            ++decorationsMade;
        }
    }
}

// A pass must not add or remove list entries, since that would invalidate the running iteration.
// Emptied slots are skipped.
template <typename Pass>
void DecorationsManager::each(Pass pass) const
{
    for (const auto& decoration : levelDecorations) {
        if (decoration) pass(*decoration);
    }
}

void DecorationsManager::update()
{
    each([](LevelDecoration& decoration) { decoration.update(); });
}

void DecorationsManager::updateScreenPosition(const Camera& camera)
{
    each([&camera](LevelDecoration& decoration) { decoration.updateScreenPosition(camera); });
}

void DecorationsManager::stopAllSprites()
{
    each([](LevelDecoration& decoration) { decoration.stopSprite(); });
}

void DecorationsManager::playAllSprites()
{
    each([](LevelDecoration& decoration) { decoration.playSprite(); });
}

// Has to run while the brick still exists, because decorations later read its shake and its record
// through their pointer. Every decoration is asked, as more than one may stand on the same brick.
void DecorationsManager::forgetBrick(const Brick& gone)
{
    each([&gone](LevelDecoration& decoration) { decoration.forgetBrick(gone); });
}

void DecorationsManager::destroyDecorationsManager()
{
    // Each decoration is taken down explicitly and then freed. Its destructor calls the same
    // teardown again, which returns at once because the first call cleared its level.
    for (auto& decoration : levelDecorations) {
        if (decoration) {
            decoration->destroyLevelDecoration();
            decoration.reset();
        }
    }
    levelDecorations.clear();
    // With no level left, a later fetch returns early and a second teardown, such as the
    // destructor's, finds an empty list.
    level = nullptr;
}

} // namespace quakemor
