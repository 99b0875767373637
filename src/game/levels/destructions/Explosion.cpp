/*
 * Resolves one blast against the level. update counts the delay down, and resolve then offers the
 * blast to buildings, loose blocks, tiles and props in that order, pushes the loose bodies and
 * plays one sound. Managers that are absent and empty list entries are skipped. The owner must
 * drop the explosion once triggered is set, because update does not test the flag and would
 * resolve again.
 */
#include "levels/destructions/Explosion.h"

#include "SoundSystem.h"
#include "entities/Hero.h"
#include "levels/ImpulseGenerator.h"
#include "levels/Level.h"
#include "levels/buildings/BlocksManager.h"
#include "levels/buildings/BuildingsManager.h"
#include "levels/buildings/TilesManager.h"
#include "levels/collisions/CollisionsManager.h"

namespace quakemor {

namespace {
constexpr int LOUD_RADIUS = 32; ///< px: a wider brick blast sounds as a full explosion
}

// The prop radius comes before the brick radius, and both are plain ints, so a swapped pair still
// compiles.
Explosion::Explosion(Level& owner, double blastEnergy, int x, int y, int delayFrames, int propRadius, int brickRadius,
                     double pushPower)
    : level(&owner), origin{x, y}, delay(delayFrames), smallRadius(brickRadius), bigRadius(propRadius),
      power(pushPower), energy(blastEnergy)
{
}

void Explosion::update()
{
    // Tested before the decrement: a delay of 0 resolves at the first update, a delay of 1 at the
    // second.
    if (delay <= 0) {
        resolve();
    }
    --delay;
}

void Explosion::resolve()
{
    if (level == nullptr) {
        return;
    }
    if (level->buildingsManager) {
        for (const auto& building : level->buildingsManager->buildings) {
            if (building) building->checkExplosionIntersection(*this);
        }
    }
    if (level->blocksManager) {
        for (const auto& block : level->blocksManager->blocks) {
            if (block) block->checkExplosionIntersection(*this);
        }
    }
    if (level->tilesManager) {
        for (const auto& tile : level->tilesManager->tiles) {
            if (tile) tile->checkExplosionIntersection(*this);
        }
    }
    if (level->collisionsManager) {
        for (const auto& prop : level->collisionsManager->collisions) {
            // Props get the bare point and the big radius, while the bricks above read what they
            // need from the explosion itself.
            if (prop) prop->checkExplosionIntersection({static_cast<double>(origin.x), static_cast<double>(origin.y)}, bigRadius);
        }
    }
    triggered = true;
    if (level->impulseGenerator) {
        level->impulseGenerator->pushNewImpulse(origin.x, origin.y, smallRadius, smallRadius, power);
    }
    // With no hero the blast sounds as if no power were active. With a power active the radius no
    // longer matters.
    const bool noPower = !level->hero || level->hero->CURRENT_POWER == Hero::POWER_NONE;
    if (noPower) {
        SoundSystem::PlaySound(smallRadius > LOUD_RADIUS ? "explosion" : "smallExplosion");
    } else {
        SoundSystem::PlaySound("explosionBig");
    }
}

} // namespace quakemor
