/*
 * Queues blasts and lets update resolve them one per pass. The create methods feed queue, which
 * drops the fraction of the point, and all but createBrickExplosion then show blastEffects at that
 * whole-pixel origin. Resolved slots are emptied, not erased, so indices hold while a resolving
 * explosion appends others behind it. A pass in which nothing goes off also clears the same-point
 * list.
 */
#include "levels/destructions/ExplosionsManager.h"

#include <algorithm>

#include "entities/particles/ParticlesManager.h"
#include "levels/Camera.h"
#include "levels/Level.h"
#include "platform/art/ArtCatalogue.h"
#include "platform/core/Numbers.h"
#include "platform/core/Random.h"

namespace quakemor {

namespace {
constexpr double BLAST_PUSH = 0.8;
constexpr double PUNCH_PUSH = 0.5;
} // namespace

Explosion& ExplosionsManager::queue(double energy, double x, double y, int delay, int bigRadius, int smallRadius,
                                    double power)
{
    explosions.push_back(std::make_unique<Explosion>(*level, energy, platform::truncateToInt(x),
                                                     platform::truncateToInt(y), delay, bigRadius, smallRadius, power));
    // The reference stays valid when the vector grows, since the explosion lives on the heap; it
    // ends when update empties the slot.
    return *explosions.back();
}

void ExplosionsManager::blastEffects(double x, double y)
{
    if (level->particlesManager) {
        const double vx = platform::Random::Next() * 2.0 - 1.0;
        const double vy = platform::Random::Next() * 2.0 - 1.0;
        level->particlesManager->pushParticle(platform::ArtCatalogue::Create("SmokeParticleSprite80"), x, y, vx, vy,
                                              0.98);
        level->particlesManager->pushParticle(platform::ArtCatalogue::Create("ExplosionParticleSprite"), x, y, 0, 0,
                                              0);
        level->particlesManager->createTntFireParticles(x, y);
    }
    if (level->camera) {
        level->camera->verShake();
    }
}

void ExplosionsManager::createTntExplosion(double x, double y)
{
    const Explosion& blast = queue(2, x, y, 1, 48, 48, BLAST_PUSH);
    blastEffects(blast.origin.x, blast.origin.y);
}

void ExplosionsManager::createBigTntExplosion(double x, double y)
{
    const Explosion& blast = queue(4, x, y, 1, 80, 80, BLAST_PUSH);
    blastEffects(blast.origin.x, blast.origin.y);
    if (!level->particlesManager) {
        return;
    }
    // Only right of and below the blast.
    level->particlesManager->createBigExplosionBurst(blast.origin.x, blast.origin.y, 0.0, 64.0, 5);
}

void ExplosionsManager::createEnemyExplosion(double x, double y)
{
    // The big radius is 0 here and in the two methods below, so the prop test gets no reach and
    // only the small radius matters.
    const Explosion& blast = queue(2, x, y, 1, 0, 48, BLAST_PUSH);
    blastEffects(blast.origin.x, blast.origin.y);
}

void ExplosionsManager::createPowerBombExplosion(double x, double y)
{
    const Explosion& blast = queue(2, x, y, 1, 0, 120, BLAST_PUSH);
    blastEffects(blast.origin.x, blast.origin.y);
}

void ExplosionsManager::createMissileExplosion(double x, double y)
{
    const Explosion& blast = queue(2, x, y, 1, 0, 240, BLAST_PUSH);
    blastEffects(blast.origin.x, blast.origin.y);
}

void ExplosionsManager::createBrickExplosion(double impulse, double x, double y, double energy)
{
    // The cap is applied before the conversion, so a huge impulse cannot overflow the int. An
    // impulse of 100 gives 25 px, and 256 or more gives 64.
    const int radius = platform::truncateToInt(std::min(impulse / 4.0, static_cast<double>(MAX_BRICK_RADIUS)));
    const Point point{platform::truncateToInt(x), platform::truncateToInt(y)};
    if (!storedExplosions) {
        queue(energy, x, y, 0, 0, radius, PUNCH_PUSH);
        storedExplosions.emplace(1, point);
        return;
    }
    // Points are compared after truncation, so (10.2, 5.0) and (10.9, 5.7) count as the same one.
    if (std::find(storedExplosions->begin(), storedExplosions->end(), point) != storedExplosions->end()) {
        return;
    }
    queue(energy, x, y, 0, 0, radius, PUNCH_PUSH);
}

void ExplosionsManager::update()
{
    // queue only appends, so an emptied slot is never filled again and the leading run can be
    // skipped for good.
    while (firstLive_ < explosions.size() && !explosions[firstLive_]) {
        ++firstLive_;
    }
    for (std::size_t i = firstLive_; i < explosions.size(); ++i) {
        if (!explosions[i]) {
            continue;
        }
        // The explosion may queue more (a TNT brick it destroys): hold it by index, not reference.
        explosions[i]->update();
        if (explosions[i]->triggered) {
            explosions[i]->destroyExplosion();
            explosions[i].reset();
            // Entries behind this one are not updated in this pass, so their delays stand still. A
            // delay therefore counts the passes that reach the entry, which can be more frames
            // than its number says.
            return;
        }
    }
    // Reached only when no explosion went off, so a listed point keeps blocking repeats for as
    // long as the queue resolves one blast after another.
    storedExplosions.reset();
}

void ExplosionsManager::destroyExplosionsManager()
{
    for (auto& explosion : explosions) {
        if (explosion) {
            explosion->destroyExplosion();
            explosion.reset();
        }
    }
    explosions.clear();
    storedExplosions.reset();
    // queue dereferences level, so nothing may be created after this.
    level = nullptr;
}

} // namespace quakemor
